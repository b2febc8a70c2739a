#pragma once

#include <QString>
#include <optional>
#include <string>

#include "TarnHost/secret.h"
#include "host_export.h"

// The rules for what is stored of a camera; form, import and store go by them. A text that says why something is not
// taken is in the user's language, and never repeats an address.
namespace TarnHost {

/// The most UTF-16 units of a name, an address, a user name and a password.
///@{
constexpr int kLongestCameraName = 128, kLongestCameraAddress = 1000, kLongestCameraUser = 128,
              kLongestCameraSecret = 256;
///@}

/// An address of a camera's pictures, apart from who signs in there. Texts are UTF-8.
struct CameraAddress {
  std::string url;   ///< Without user and password; empty for none.
  std::string user;  ///< Who signs in, percent signs decoded; empty when the address names no one.
  CSecret secret;    ///< The user's password, decoded; empty when the address has none.
};

/// Who signs in at a camera, as far as it is said.
struct CameraSignIn {
  std::optional<std::string> user;  ///< UTF-8; empty: no one has to. Not set: nothing is said of it.
  std::optional<CSecret> secret;    ///< The password, likewise.
};

/// Reads "rtsp://user:password@host:port/path?query" or the same with rtsps; what stands before the host is taken out
/// and decoded, the rest stays as it was written. An empty text is no address, which is allowed. False with the reason.
/// Neither pointer is null. Thread: any.
TARN_HOST_EXPORT bool ReadCameraAddress(const QString& text, CameraAddress* address, QString* why);
/// The same of the device's own service, by http or https. Thread: any.
TARN_HOST_EXPORT bool ReadDeviceAddress(const QString& text, CameraAddress* address, QString* why);

/// Adds what one of a camera's addresses says of who signs in; a user without a password leaves the password unsaid.
/// False with the reason when the addresses contradict each other. Thread: any.
TARN_HOST_EXPORT bool AddSignIn(const CameraAddress& address, CameraSignIn* all, QString* why);
/// What is said apart from the addresses counts before what stands in them: of another user they say nothing. Thread:
/// any.
TARN_HOST_EXPORT CameraSignIn JoinSignIn(const CameraSignIn& apart, const CameraSignIn& in_addresses);

/// Whether path or query look as if a password stood in them, as some cameras want it. Thread: any.
TARN_HOST_EXPORT bool MayHoldPassword(const std::string& url);
/// An address for messages and logs: without user, password and query, nor a path that may hold a password. Empty for
/// what is no address. Thread: any.
TARN_HOST_EXPORT QString ShownCameraAddress(const std::string& url);

/// Why it cannot be the name of a camera; empty when it can. Thread: any.
TARN_HOST_EXPORT QString WhyNoCameraName(const QString& name);
/// Why it cannot be that of a region, which has no slash besides; empty when it can. Thread: any.
TARN_HOST_EXPORT QString WhyNoRegionName(const QString& name);
/// Why no one can sign in at a camera under this name; empty when it can be, and for no name. Thread: any.
TARN_HOST_EXPORT QString WhyNoCameraUser(const QString& user);
/// Why it cannot be a camera's password; empty when it can, and for none. Never repeats it. Thread: any.
TARN_HOST_EXPORT QString WhyNoCameraSecret(const CSecret& secret);
/// Of certificates in PEM form that are to vouch for cameras: why they cannot. Empty when they can, and for none; a
/// private key among them is refused. Thread: any.
TARN_HOST_EXPORT QString WhyNoAuthority(const QString& pem);

}  // namespace TarnHost
