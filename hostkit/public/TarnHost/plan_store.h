#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "TarnHost/host_services.h"
#include "TarnHost/log_in.h"
#include "host_export.h"

namespace TarnHost {

struct PlanSite;

/// What keeps a store that is open from following and saving changes.
enum class StoreTrouble {
  kNone,            ///< It follows and saves.
  kConnectionLost,  ///< The server refuses or is away, or the file is gone, another one or damaged: nothing is asked.
  kLocked,          ///< Another program keeps the turn to write for itself: changes are refused.
  kReadOnly,        ///< File, folder or server take no changes at present.
  kNoRoom,          ///< The disk is full: changes are refused.
  kOther,           ///< Anything else; the line says what.
  // These while a copy is shown, see CPlanStore::CopyMoment().
  kNoAnswerYet,      ///< A copy is shown: the store has not answered since it was opened.
  kPasswordRefused,  ///< A copy is shown: the server answers, but not to the password of the log-in.
  kOtherSite,        ///< A copy is shown: another site's store stands at the address. Only another start helps.
  // Again while a store is open.
  kNotAnswering  ///< The store may be there, but keeps silent.
};

/// How a store is opened, and who hears of what becomes of it.
struct PlanStoreOptions {
  /// "sqlite:FILE", "sqlite::memory:" or "postgresql://USER:PASSWORD@HOST:PORT/DATABASE". Of a server also several
  /// "HOST:PORT" with commas between them, of which the one counts that takes changes, and "?sslmode=" and
  /// "sslrootcert=" behind it. User and password are percent-encoded.
  QString url;
  /// For a server: opens the store as this user; an empty one as the url says.
  LogInRequest account;
  /// How long a download of the plan data takes at the least, for who looks at what is shown meanwhile.
  std::chrono::milliseconds download_delay{0};
  /// By the switch's name, as in CPlanStore::SwitchNames(), 0 for off; for this process only. A name that is not among
  /// them keeps the store from being opened.
  QMap<QString, int> switch_overrides;
  /// "rtsp://HOST:PORT": cameras without an address have their pictures at /CODE/main and /CODE/sub below it; empty:
  /// they have none.
  QString cameras_at;
  /// "http://HOST:PORT": the device that turns these, too; empty: none does.
  QString devices_at;
  /// For a server: the folder in which a copy is kept of what the user sees, made for its owner alone; empty: none is.
  QString copies;
  /// Begins with the copy of the user of this name, without asking the server, and goes over to it by itself. It cannot
  /// be opened where there is no such copy. Empty: asks the server.
  QString shows_of;
  /// Between two writings of the copy at least.
  std::chrono::milliseconds copy_pause{60000};
  /// What a new store is filled with, asked on the database thread; unset: MakeEmptySite().
  std::function<PlanSite()> first_content;
  /// The clock, asked from any thread; unset: the local time.
  std::function<QDateTime()> now;
  /// Time that no one sets, asked from any thread; unset: the steady clock.
  std::function<std::chrono::steady_clock::time_point()> steady_now;
  /// Called on the GUI thread, from the event loop: what the trouble is when it begins or becomes another, with a line
  /// that says more; kNone and no line when it is over. The store goes on trying by itself. Of a server that does not
  /// answer it is called within two seconds, whether or not anything is asked of the store.
  std::function<void(StoreTrouble trouble, const QString& line)> on_trouble;
  /// Called on the GUI thread, from the event loop: users, user groups or limits of groups were changed, here or
  /// elsewhere.
  std::function<void()> on_users;
  /// Called on the GUI thread, from the event loop, when the password that the user has logged in with is another in
  /// the store: at a running desk whose lines were cut, or when a store that a copy was shown of answers again.
  /// CheckPassword() or LogIn() with the new one goes on.
  std::function<void()> on_password_asked;
};

/// The plan store: groups, plans, users, rights, cameras and configuration in one database, with the whole plan tree
/// in memory for reading and one database thread that writes. A PostgreSQL store must be an existing database; its
/// tables and first content are made when it is empty.
///
/// Reads of the tree answer from memory; a plan's detail, default views, cameras and favorites from the database. On
/// the GUI thread, and while the database does not answer, default views and the details of plans that start by
/// themselves or have just changed come from memory, too; any other detail waits 100 ms at the most on the GUI thread.
/// Writes run in one transaction each on the database thread and are awaited; a call that returned true is durable.
/// No call waits for ever: after 2 s on the GUI thread and 10 s on any other it returns false with "The service does
/// not answer", on the GUI thread at once until the store answers again. A write that is committed after its caller
/// abandoned it counts as somebody else's change.
/// A store on a server that does not answer at the start begins with the copy that this machine has of what the user
/// sees, if it is asked to: all is as with a store whose connection was lost later on, and what is not in memory is
/// read from the copy, but how to sign in at cameras, which no copy has. Changes of other processes on the same
/// database arrive within a second, with PostgreSQL as soon as they are committed, and are reported to the registered
/// observers on the GUI thread; the process's own changes are not. Thread: Open() on the GUI thread; the rest from any.
class TARN_HOST_EXPORT CPlanStore : public IHostServices {
 public:
  /// Opens the store, creating it when it does not exist. Null with one clear line in `error` when it cannot be used
  /// (made by a newer version, locked, read-only, truncated, corrupted, not a plan store); nothing is overwritten.
  /// `error` may be null. Waits for as long as its statements take: 5 s for each server of the address to connect, 5 s
  /// more to find out why that was refused, then 10 s for each statement; 2 s for a file that another program writes
  /// to.
  static std::shared_ptr<CPlanStore> Open(const PlanStoreOptions& options, QString* error);

  /// How long AskServer() waits where nothing else is said.
  static constexpr std::chrono::milliseconds kServerPatience{5000};
  /// Whether the server at `url` lets this account in, an empty one as the address says; anybody into a store in a
  /// file. Waits for the server, not longer than `patience`. kRefused for an address that is none. Thread: any.
  static LogInAnswer AskServer(const QString& url, const LogInRequest& account,
                               std::chrono::milliseconds patience = kServerPatience);

  /// A store's address, sound or not, as anybody may read it: without a password or query.
  static QString ShownAddress(const QString& url);

  /// Number of the newest layout of the tables, which an open store has.
  static int LayoutVersion();

  /// Names of the configuration switches, in the order of the configuration record.
  static QStringList SwitchNames();

  /// Makes a user the current one, if the password is the user's, and raises the whole-tree event. A user who has none
  /// is let in from memory on the GUI thread. For one who has a password it reckons for a part of a second and waits
  /// for the store, as long as any call and for three of them at the worst; where KeepsRights() it waits for the
  /// server's answer (kServerPatience), then connects again and reads everything, as long as Open() may. So not on the
  /// GUI thread but at the start.
  virtual LogInAnswer LogIn(const LogInRequest& request, const LogInSteps& steps = {}) = 0;
  /// Whether a log-in would be done; nothing else comes of it, but that a store which did not take the password goes
  /// over from its copy. While the store does not answer, the password that the current user has logged in with
  /// counts. Waits as LogIn(), which it is but for what comes after the password was found to be right.
  virtual LogInAnswer CheckPassword(const LogInRequest& request) = 0;
  /// Whether this user has to give a password; from memory, as what follows up to FindPlanByName().
  virtual bool HasPassword(const QString& user) const = 0;
  /// Whether some user has to.
  virtual bool AsksForPasswords() const = 0;
  /// Whether the database itself keeps from this process what its user may not see or change: not where it is opened by
  /// the account that owns the tables, nor in a file.
  virtual bool KeepsRights() const = 0;
  /// The user a client without a log-in window takes: the first with all rights.
  virtual QString DefaultUser() const = 0;
  /// When the copy was true that is shown instead of a store which has not answered since it was opened; invalid when
  /// none is shown.
  virtual QDateTime CopyMoment() const = 0;
  /// The store's own identity, made once with the store.
  std::string StationId() const override = 0;
  /// Code of the first plan visible to the current user with this exact name, by family, then code; empty when none.
  virtual std::string FindPlanByName(const QString& name) const = 0;
  /// Stops the feed and the database threads, within 3 s; later calls return false. Called by the last owner's end,
  /// too. False when the database holds a thread for longer: it ends by itself some time later, and a process that ends
  /// before that does so by _exit(), for the thread uses what static objects and the application hold.
  virtual bool Close() = 0;
};

}  // namespace TarnHost
