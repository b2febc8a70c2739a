#include "app/client_options.h"

#include <QCommandLineParser>
#include <QDir>
#include <QLocale>
#include <QUrl>
#include <vector>

#include "TarnHost/camera_address.h"
#include "TarnHost/plan_store.h"
#include "app/scenes.h"

namespace TarnClient {

namespace {

void Describe(QCommandLineParser& parser) {
  const auto add = [&parser](const char* name, const char* text, const char* value) {
    parser.addOption({QString::fromLatin1(name), QString::fromLatin1(text), QString::fromLatin1(value)});
  };
  parser.setApplicationDescription(QStringLiteral("Shows the plans of a site and plays them."));
  parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this text.")});
  parser.addOption(
      {{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Shows the versions of all parts.")});
  add("store", "Plan store: sqlite:FILE or postgresql://USER:PASSWORD@HOST:PORT/DATABASE.", "URL");
  parser.addOption(
      {QStringLiteral("demo"), QStringLiteral("Fills a PostgreSQL database that is still empty with the demo site.")});
  add("user", "Logs in as this user; a password is read from --password-fd or TARN_PASSWORD, else asked for.", "NAME");
  add("password-fd", "Reads the password, one line, from this file descriptor; 0 is the standard input.", "NUMBER");
  parser.addOption({QStringLiteral("log-in"), QStringLiteral("Asks who it is, also where no one has a password.")});
  add("skin", "redblack (dark) or white.", "SKIN");
  parser.addOption({QStringLiteral("lang"), ClientOptions::Languages().join(QStringLiteral(" or ")) + QLatin1Char('.'),
                    QStringLiteral("LANGUAGE")});
  add("settings", "File of the users' settings; else the one in the user's configuration folder.", "FILE");
  add("offline-copy",
      "Folder of what is kept of a store on a server for while that does not answer; else one in the"
      " user's data folder.",
      "FOLDER");
  parser.addOption({QStringLiteral("no-offline-copy"), QStringLiteral("Keeps no such copy, and removes it.")});
  add("set", "Changes a configuration switch for this start; may be repeated.", "SWITCH=VALUE");
  add("cameras-at", "Cameras without an address have their pictures at URL/CODE/main and URL/CODE/sub, for this start.",
      "URL");
  add("devices-at", "These cameras are turned by the device (ONVIF) at this address, as in http://127.0.0.1:8000.",
      "URL");
  add("play", "Plays the plan of this name.", "NAME");
  add("scene", "For pictures: opens a part of the client as a user would.", "NAME");
  add("screenshot", "Saves a picture of the window: before quitting, else 3 seconds after the plans were loaded.",
      "FILE.png");
  add("quit-after", "Quits after this time and prints the client's state as one line of JSON.", "SECONDS");
  add("delay", "Lets the download of the plans take at least this long.", "MILLISECONDS");
  add("log", "Log file.", "FILE");
  parser.addOption({QStringLiteral("check"), QStringLiteral("Looks through the whole store, names what it finds, and"
                                                            " quits: 0 sound, 1 findings, 2 not to be opened.")});
  add("backup",
      "Copies the store into this new file, which becomes a store in a file, also while clients use it, and quits.",
      "FILE");
  add("export",
      "Writes users, cameras, groups and plans of the site, without passwords, into this new file, and quits.", "FILE");
  add("import", "Brings such a file into the store, says what was taken, changed and left out, and quits.", "FILE");
  parser.addOption({QStringLiteral("dry-run"), QStringLiteral("With --import: only says what would be.")});
  add("limit",
      "Lets only these user groups see a group of public plans, named by its path (Perimeter/Gates) or code, and quits;"
      " with nothing behind the equals sign all users see it, without one it only says who does.",
      "GROUP=USERGROUP,...");
  add("admin", "Shows or changes users, user groups and limits of groups, and quits; help names the commands.",
      "COMMAND");
  add("user-group", "Puts these users, and no others, into a user group, and quits; likewise.", "USERGROUP=USER,...");
}

// The first thing that cannot be followed becomes the one line the user reads.
class Reader {
 public:
  explicit Reader(const QCommandLineParser& parser) : parser_(parser) {}

  QString Text(const char* name) {
    const QString text = parser_.value(QString::fromLatin1(name));
    if (IsSet(name) && text.isEmpty()) {
      Fail(QStringLiteral("--%1 needs a value").arg(QLatin1String(name)));
    }
    return text;
  }
  /// Empty when it is not set.
  QString OneOf(const char* name, const QStringList& known) {
    if (!IsSet(name)) {
      return QString();
    }
    const QString text = parser_.value(QString::fromLatin1(name));
    if (!known.contains(text)) {
      Fail(QStringLiteral("--%1 %2 is unknown; known are: %3")
               .arg(QLatin1String(name), text, known.join(QStringLiteral(", "))));
    }
    return text;
  }
  void AtMostOneOf(const std::vector<const char*>& names) {
    QStringList set;
    for (const char* name : names) {
      if (IsSet(name)) {
        set.append(QStringLiteral("--") + QLatin1String(name));
      }
    }
    if (set.size() > 1) {
      Fail(QStringLiteral("%1 are runs of their own").arg(set.join(QStringLiteral(" and "))));
    }
  }
  std::optional<double> Number(const char* name) {
    if (!IsSet(name)) {
      return std::nullopt;
    }
    bool ok = false;
    const double number = parser_.value(QString::fromLatin1(name)).toDouble(&ok);
    if (!ok || !(number >= 0) || number > 1e6) {
      Fail(QStringLiteral("--%1 needs a number from 0 to 1000000").arg(QLatin1String(name)));
    }
    return number;
  }
  std::optional<int> Descriptor(const char* name) {
    const std::optional<double> number = Number(name);
    return number ? std::make_optional(static_cast<int>(*number)) : std::nullopt;
  }
  QString CameraServer(const char* name) {
    TarnHost::CameraAddress address;
    QString why;
    QString url = Text(name);
    if (!TarnHost::ReadCameraAddress(url, &address, &why) || !address.user.empty()) {
      Fail(
          QStringLiteral("--%1 needs an address without a user, as in rtsp://127.0.0.1:8554").arg(QLatin1String(name)));
    }
    while (url.endsWith(QLatin1Char('/'))) {
      url.chop(1);
    }
    return url;
  }
  QString Device(const char* name) {
    const QString text = Text(name);
    const QUrl url(text, QUrl::StrictMode);
    const bool is_web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!text.isEmpty() && (!url.isValid() || !is_web || url.host().isEmpty() || !url.userInfo().isEmpty())) {
      Fail(
          QStringLiteral("--%1 needs an address without a user, as in http://127.0.0.1:8000").arg(QLatin1String(name)));
    }
    return text;
  }
  QMap<QString, int> Switches() {
    QMap<QString, int> switches;
    for (const QString& text : parser_.values(QStringLiteral("set"))) {
      const QString name = text.section(QLatin1Char('='), 0, 0);
      bool ok = false;
      const int value = text.section(QLatin1Char('='), 1).toInt(&ok);
      if (!TarnHost::CPlanStore::SwitchNames().contains(name)) {
        Fail(QStringLiteral("--set %1: unknown switch; known are: %2")
                 .arg(text, TarnHost::CPlanStore::SwitchNames().join(QStringLiteral(", "))));
      } else if (!ok || value < 0) {
        Fail(QStringLiteral("--set %1 needs a number, as in %2=1").arg(text, name));
      }
      switches.insert(name, value);
    }
    return switches;
  }
  void Fail(const QString& text) { error_ = error_.isEmpty() ? text : error_; }
  QString Error() const { return error_; }

 private:
  bool IsSet(const char* name) const { return parser_.isSet(QString::fromLatin1(name)); }

  const QCommandLineParser& parser_;
  QString error_;
};

QString FirstKnown(const QStringList& candidates, const QStringList& known, const QString& otherwise) {
  for (const QString& candidate : candidates) {
    if (known.contains(candidate)) {
      return candidate;
    }
  }
  return otherwise;
}

}  // namespace

std::optional<ClientOptions> ClientOptions::Parse(const QStringList& arguments, QString* error) {
  QCommandLineParser parser;
  Describe(parser);
  if (!parser.parse(arguments)) {
    *error = parser.errorText();
    return std::nullopt;
  }
  Reader reader(parser);
  ClientOptions options;
  options.help = parser.isSet(QStringLiteral("help"));
  options.version = parser.isSet(QStringLiteral("version"));
  options.store_url = reader.Text("store");
  options.demo = parser.isSet(QStringLiteral("demo"));
  options.user = reader.Text("user");
  options.log_in = parser.isSet(QStringLiteral("log-in"));
  options.password_descriptor = reader.Descriptor("password-fd");
  options.skin = reader.OneOf("skin", Skins());
  options.language = reader.OneOf("lang", Languages());
  options.settings_file = reader.Text("settings");
  options.copies_folder = reader.Text("offline-copy");
  options.keeps_no_copy = parser.isSet(QStringLiteral("no-offline-copy"));
  options.switches = reader.Switches();
  options.cameras_at = reader.CameraServer("cameras-at");
  options.devices_at = reader.Device("devices-at");
  options.play = reader.Text("play");
  options.scene = reader.OneOf("scene", CScene::Names());
  options.screenshot = reader.Text("screenshot");
  options.quit_after_seconds = reader.Number("quit-after");
  options.download_delay_ms = static_cast<int>(reader.Number("delay").value_or(0));
  options.log_file = reader.Text("log");
  options.check = parser.isSet(QStringLiteral("check"));
  options.backup_file = reader.Text("backup");
  options.limit = reader.Text("limit");
  options.user_group = reader.Text("user-group");
  options.export_file = reader.Text("export");
  options.import_file = reader.Text("import");
  options.dry_run = parser.isSet(QStringLiteral("dry-run"));
  reader.AtMostOneOf({"check", "backup", "limit", "user-group", "export", "import", "admin"});
  if (options.dry_run && options.import_file.isEmpty()) {
    reader.Fail(QStringLiteral("--dry-run goes with --import"));
  }
  if (const QString command = reader.Text("admin"); !command.isEmpty()) {
    options.admin = QStringList(command) + parser.positionalArguments();
  } else if (!parser.positionalArguments().isEmpty()) {
    reader.Fail(QStringLiteral("Unexpected argument '%1'")
                    .arg(TarnHost::CPlanStore::ShownAddress(parser.positionalArguments().constFirst())));
  }
  *error = reader.Error();
  return error->isEmpty() ? std::make_optional(options) : std::nullopt;
}

// A database that somebody has made for a site is not filled with pretended cameras unasked.
bool ClientOptions::FillsWithDemo() const {
  return demo || !store_url.startsWith(QLatin1String("postgresql:"));
}

QString ClientOptions::SkinFor(const QString& chosen) const {
  return FirstKnown({skin, chosen}, Skins(), Skins().constFirst());
}

QString ClientOptions::LanguageFor(const QString& chosen) const {
  return FirstKnown({language, chosen}, Languages(), SystemLanguage());
}

bool ClientOptions::IsUsualStart() const {
  return scene.isEmpty() && screenshot.isEmpty() && !quit_after_seconds;
}

bool ClientOptions::UsesSettings() const {
  return IsUsualStart() || !settings_file.isEmpty();
}

QStringList ClientOptions::Skins() {
  return {QStringLiteral("redblack"), QStringLiteral("white")};
}

QStringList ClientOptions::Languages() {
  QStringList languages;
  const QDir catalogues(QStringLiteral(":/TarnClient/translations"));
  for (const QString& file : catalogues.entryList({QStringLiteral("tarn_*.qm")}, QDir::Files, QDir::Name)) {
    languages.append(file.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('_'), 1));
  }
  return languages;
}

QString ClientOptions::SystemLanguage() {
  for (const QString& language : Languages()) {
    if (QLocale(language).language() == QLocale::system().language()) {
      return language;
    }
  }
  return QStringLiteral("en");
}

QString ClientOptions::HelpText() {
  QCommandLineParser parser;
  Describe(parser);
  return QStringLiteral("%1\nScenes: %2\n").arg(parser.helpText(), CScene::Names().join(QLatin1Char(' ')));
}

}  // namespace TarnClient
