#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "TarnHost/plan_site.h"
#include "TarnHost/plan_store.h"
#include "client_run.h"
#include "plan_calls.h"

using TarnHost::CPlanStore;
using TarnHost::PlanSite;
using TarnTest::CClientRun;

namespace {

const char kPlan[] = "Round \"\u95e8\"";
constexpr int kLogMs = 20000;    // for a program to start and say so
constexpr int kLongestRun = 32;  // seconds

// A small site: two public groups below each other, an own group, and a plan whose first page stays for a second.
PlanSite Site() {
  PlanSite site;
  site.is_pretended = true;  // so that its windows have pictures
  site.users = {{"operator", {5, 6, 7}}, {"guard", {}}};
  site.regions = {{"Yard", -1}};
  for (const char* name : {"Gate", "Door", "Roof", "Hall"}) {
    auto& camera = site.cameras.emplace_back();
    camera.name = name;
    camera.region = 0;
  }
  site.groups = {{"Outer", -1, 0, -1}, {"Inner", 0, 0, -1}, {"Mine", -1, 1, 0}};
  site.plans = {TarnTest::SitePlan(
      kPlan, 1, 0, -1, {TarnTest::CameraPage(1, 2, {"#0", "#1", "#2"}, 1), TarnTest::CameraPage(2, 2, {"#3"}, 600)})};
  return site;
}

}  // namespace

class ClientProgramTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init();
  void StartsOnTheDemoSiteOfItsOwn();
  void EndsInOrderWhenAskedToGo();
  void EndsInOrderWhateverIsOpen_data();
  void EndsInOrderWhateverIsOpen();
  void RefusesWithOneLineAndCode2_data();
  void RefusesWithOneLineAndCode2();
  void ShowsNoPasswordInTheListOfProcesses();
  void PlaysAndTurnsThePage_data();
  void PlaysAndTurnsThePage();
  void ShowsAWaitPageDuringTheDownload();
  void HelpAndVersionsNeedNoDisplay();
  void SaysWhatTheMachineLacks();
  void TakesAFactorAsItIs();
  void AdministersUsersWithoutADisplay();
  void LooksAfterTheStoreWithoutADisplay();

 private:
  QString StoreUrl() const { return "sqlite:" + home_->filePath("site.sqlite"); }
  std::shared_ptr<CPlanStore> OpenStore() {
    TarnHost::PlanStoreOptions options;
    options.url = StoreUrl();
    options.first_content = &Site;
    QString error;
    auto store = CPlanStore::Open(options, &error);
    return store && store->LogIn({"operator"}).IsDone() ? store : nullptr;
  }
  QStringList Quiet(const QStringList& arguments) const {
    return QStringList{"--store", StoreUrl(), "--set", "timed_play=0"} + arguments;
  }
  // A clean end: code 0, nothing on stderr, no warning of the toolkit in the log, the last log line written.
  static void VerifyQuietEnd(CClientRun& run, int output_lines = 1) {
    QVERIFY(run.WaitForEnd());
    QCOMPARE(run.Errors(), QString());
    QCOMPARE(run.ExitCode(), 0);
    QVERIFY2(!run.Log().contains(" W Qt "), qPrintable(run.Log()));
    QVERIFY2(run.Log().trimmed().endsWith("The client has ended"), qPrintable(run.Log()));
    QCOMPARE(run.Output().size(), output_lines);
  }
  // One line on stderr, with these words and no password, and nothing more than that.
  static void VerifyRefusal(CClientRun& run, const QStringList& named) {
    QVERIFY(run.WaitForEnd());
    QCOMPARE(run.ExitCode(), 2);
    for (const QString& name : named) {
      QVERIFY2(run.Errors().contains(name), qPrintable(run.Errors()));
    }
    QCOMPARE(run.Errors().count('\n'), 1);
    QVERIFY(run.Output().isEmpty());
    QVERIFY2(!(run.Errors() + run.Log()).contains("sesame"), qPrintable(run.Errors() + run.Log()));
  }
  /// The state at the end of a run of some seconds; of one twice as long, and so on, while it is not what is awaited.
  QJsonObject StateAfter(int seconds, const QStringList& arguments,
                         const std::function<bool(const QJsonObject&)>& awaited) {
    QJsonObject state;
    for (int length = seconds; length <= kLongestRun; length *= 2) {
      CClientRun run(home_->path(), arguments + QStringList{"--quit-after", QString::number(length)});
      VerifyQuietEnd(run);
      state = run.State();
      if (QTest::currentTestFailed() || awaited(state)) {
        break;
      }
    }
    return state;
  }
  static int PublicRows(const QJsonObject& state) { return state.value("rows").toObject().value("public").toInt(); }

  std::unique_ptr<QTemporaryDir> home_;
};

void ClientProgramTest::init() {
  home_ = std::make_unique<QTemporaryDir>();
  QVERIFY(OpenStore());
}

void ClientProgramTest::StartsOnTheDemoSiteOfItsOwn() {
  const QString picture = home_->filePath("white.png");
  const QStringList arguments{"--set", "timed_play=0", "--set", "load_all=1",   "--skin",
                              "white", "--lang",       "zh_CN", "--screenshot", picture};
  for (int start = 0; start < 2; ++start) {
    const QJsonObject state = StateAfter(2, arguments, [](const QJsonObject& now) {
      return PublicRows(now) > 60 && !now.value("playing").toString().isEmpty();
    });
    QVERIFY(PublicRows(state) > 60 && state.value("rows").toObject().value("own").toInt() > 5);
    QCOMPARE(state.value("playing").toString("?"), QString("Gate overview"));
    QCOMPARE(state.value("page").toInt(-1), 1);
    QCOMPARE(state.value("windows").toArray().size(), 4);
  }
  QVERIFY(QFile::exists(home_->filePath("tarn-client/plans.sqlite")));
  const QImage shot(picture);
  QVERIFY(shot.width() >= 800 && shot.pixelColor(60, shot.height() - 120).lightness() > 200);
}

void ClientProgramTest::RefusesWithOneLineAndCode2_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("named");
  QTest::newRow("option") << QStringList{"--bogus"} << "bogus";
  QTest::newRow("user") << QStringList{"--user", "stranger"} << "stranger";
  QTest::newRow("plan") << QStringList{"--play", "No such plan"} << "No such plan";
  QTest::newRow("store") << QStringList{"--store", "sqlite:/dev/null/x.sqlite"} << "/dev/null/x.sqlite";
  for (const char* address : {"postgresql://ann:sesame@[::1/site", "host=::1 user=ann password=sesame"}) {
    QTest::newRow(address) << QStringList{"--store", address} << "plan store";
  }
  QTest::newRow("no store") << QStringList{"--store", QString("sqlite:") + TARN_CLIENT_PROGRAM} << "not a plan store";
}

void ClientProgramTest::RefusesWithOneLineAndCode2() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, named);
  CClientRun run(home_->path(), Quiet(arguments) + QStringList{"--quit-after", "20"});
  VerifyRefusal(run, {named});
}

// A server that keeps silent holds the program up long enough to be looked at.
void ClientProgramTest::ShowsNoPasswordInTheListOfProcesses() {
  QTcpServer server;
  QVERIFY(server.listen(QHostAddress::LocalHost));
  const QString address = QString("postgresql://ann:sesame@127.0.0.1:%1/site").arg(server.serverPort());
  CClientRun run(home_->path(), {"--store", address});
  QVERIFY(server.waitForNewConnection(kLogMs));
  QFile list(QString("/proc/%1/cmdline").arg(run.ProcessId()));
  QVERIFY(list.open(QIODevice::ReadOnly));
  const QByteArray line = list.readAll();
  QVERIFY2(line.contains("ann@127.0.0.1") && !line.contains("sesame"), line);
  VerifyRefusal(run, {"no server answers at 127.0.0.1"});
}

void ClientProgramTest::PlaysAndTurnsThePage_data() {
  QTest::addColumn<QStringList>("asked");
  QTest::newRow("what the command line names") << QStringList{"--play", kPlan};
  QTest::newRow("the default view") << QStringList();
}

void ClientProgramTest::PlaysAndTurnsThePage() {
  QFETCH(QStringList, asked);
  if (asked.isEmpty()) {
    const auto store = OpenStore();
    QTRY_VERIFY(store->IsViewResourceDownFinish());
    QCOMPARE(TarnTest::CPlanCalls(*store).SetDefaultView(store->FindPlanByName(kPlan), 16000), QString());
  }
  // On a busy machine the second page may have come just now.
  const QJsonObject state = StateAfter(3, Quiet(asked), [](const QJsonObject& now) {
    const QJsonObject first = now.value("windows").toArray().first().toObject();
    return now.value("page").toInt() == 2 && first.value("frames").toInt() >= 5;
  });
  QCOMPARE(state.value("playing").toString(), QString(kPlan));
  QCOMPARE(state.value("page").toInt(), 2);
  const QJsonArray windows = state.value("windows").toArray();
  QCOMPARE(windows.size(), 1);  // the three cameras of the first page are gone
  const QJsonObject window = windows.first().toObject();
  QCOMPARE(window.value("camera").toString(), QString("Hall"));
  QCOMPARE(window.value("state").toString(), QString("live"));
  QVERIFY2(window.value("frames").toInt() >= 5, qPrintable(QString::number(window.value("frames").toInt())));
}

void ClientProgramTest::ShowsAWaitPageDuringTheDownload() {
  const QString picture = home_->filePath("wait.png");
  CClientRun early(home_->path(), Quiet({"--delay", "60000", "--quit-after", "1", "--screenshot", picture}));
  VerifyQuietEnd(early);
  QCOMPARE(early.State().value("rows").toObject().value("public").toInt(-1), 0);
  QVERIFY(!QImage(picture).isNull());
  const QJsonObject late =
      StateAfter(4, Quiet({"--delay", "700"}), [](const QJsonObject& now) { return PublicRows(now) == 2; });
  QCOMPARE(PublicRows(late), 2);  // the root and, expanded, its group
}

void ClientProgramTest::EndsInOrderWhenAskedToGo() {
  CClientRun run(home_->path(), Quiet({"--play", kPlan}));
  QTRY_VERIFY_WITH_TIMEOUT(run.Log().contains("InitRootItem"), kLogMs);
  run.Terminate();
  VerifyQuietEnd(run, 0);
}

void ClientProgramTest::EndsInOrderWhateverIsOpen_data() {
  QTest::addColumn<QString>("scene");
  for (const char* scene : {"delete-question", "save-as", "row-menu", "users", "group-cycle", "search", "drop"}) {
    QTest::newRow(scene) << scene;
  }
}

void ClientProgramTest::EndsInOrderWhateverIsOpen() {
  QFETCH(QString, scene);
  const QString picture = home_->filePath("scene.png");
  CClientRun run(home_->path(), {"--scene", scene, "--quit-after", "1.2", "--screenshot", picture});
  VerifyQuietEnd(run);
  QVERIFY(!QImage(picture).isNull());
}

void ClientProgramTest::SaysWhatTheMachineLacks() {
  const QString home = home_->path();
  const struct {
    QString home, platform, display;
    QStringList named;
  } machines[] = {{home, "xcb", "", {"display"}},
                  {home, "xcb", ":65099", {"display :65099"}},
                  {home, "sundial", "", {"sundial"}},
                  {"/dev/null", "offscreen", "", {"plans.sqlite", ".log"}}};
  for (const auto& one : machines) {
    CClientRun run(one.home, {"--quit-after", "20"},
                   {{"QT_QPA_PLATFORM", one.platform}, {"DISPLAY", one.display}, {"WAYLAND_DISPLAY", QString()}});
    VerifyRefusal(run, one.named);
  }
}

// Rounded up to 2 the window would be larger than most screens.
void ClientProgramTest::TakesAFactorAsItIs() {
  const QString picture = home_->filePath("factor.png");
  CClientRun run(home_->path(), Quiet({"--quit-after", "1", "--screenshot", picture}),
                 {{"QT_SCREEN_SCALE_FACTORS", "1.5"}});
  VerifyQuietEnd(run);
  QCOMPARE(QImage(picture).width(), 1512);  // of the least width, since this platform's screen is small
}

void ClientProgramTest::HelpAndVersionsNeedNoDisplay() {
  CClientRun run(home_->path(), {"--help"}, {{"DISPLAY", QString()}, {"QT_QPA_PLATFORM", "xcb"}});
  QVERIFY(run.WaitForEnd());
  QCOMPARE(run.ExitCode(), 0);
  const QString help = run.Output().join('\n');
  for (const char* option :
       {"--store",      "--user",       "--skin",    "--lang",  "--set",        "--play",       "--scene",
        "--screenshot", "--quit-after", "--delay",   "--log",   "--demo",       "--check",      "--backup",
        "--export",     "--import",     "--dry-run", "--limit", "--user-group", "--cameras-at", "--devices-at"}) {
    QVERIFY2(help.contains(option), option);
  }
  CClientRun versions(home_->path(), {"--version"}, {{"DISPLAY", QString()}, {"QT_QPA_PLATFORM", "xcb"}});
  QVERIFY(versions.WaitForEnd());
  QCOMPARE(versions.ExitCode(), 0);
  const QRegularExpression each(
      "^tarn-client (\\d+)(\\.\\d+)+\nlibTarnPlanView \\1\\S+, interface \\d+\nlibTarnHost \\1\\S+\n"
      "store layout \\d+\nQt \\d\\S+ \\(built with \\S+\\)$");
  QVERIFY2(each.match(versions.Output().join('\n')).hasMatch(), qPrintable(versions.Output().join('\n')));
}

// Nothing that is listed by the system or written by the client has the password.
void ClientProgramTest::AdministersUsersWithoutADisplay() {
  const auto run = [this](const QStringList& words, int exit_code, const QString& said, const QString& password = {}) {
    CClientRun client(home_->path(), QStringList{"--store", StoreUrl(), "--admin"} + words,
                      {{"QT_QPA_PLATFORM", "no such display"}, {"TARN_PASSWORD", password}});
    if (exit_code == 2) {
      return VerifyRefusal(client, {said});
    }
    QVERIFY2(client.WaitForEnd() && client.ExitCode() == 0, qPrintable(client.Errors()));
    QCOMPARE(client.Output().join('\n'), said);
  };
  run({"add-user", "Weber", "edit,add"}, 0, QString(), "open sesame");
  run({"add-user", "Weber"}, 2, "already a user");
  run({"set-rights", "guard", "fly"}, 2, "no right \"fly\"");
  run({"set-password", "guard"}, 2, "--password-fd");
  run({"delete-user"}, 2, "delete-user NAME");
  run({"sing"}, 2, "--admin help");
  run({"add-user-group", "Owls"}, 0, QString());
  run({"set-members", "Owls", "guard,Weber"}, 0, QString());
  run({"user-groups"}, 0, "Owls\tguard,Weber");
  run({"limit", "Outer/Inner", "Owls"}, 0, QString());
  run({"delete-user-group", "Owls"}, 2, "still limits");
  run({"delete-user", "guard"}, 0, QString());
  run({"rename-user", "Weber", "Weber B"}, 0, QString());
  run({"users"}, 0, "operator\tadd,edit,delete\tno password\t\nWeber B\tadd,edit\tpassword\tOwls");
  // A start that shows no one anything to type in needs the password from elsewhere.
  const QStringList start = Quiet({"--user", "Weber B", "--quit-after", "1"});
  CClientRun without(home_->path(), start), wrong(home_->path(), start, {{"TARN_PASSWORD", "sesame"}});
  VerifyRefusal(without, {"--password-fd"});
  VerifyRefusal(wrong, {"wrong"});
  CClientRun right(home_->path(), start, {{"TARN_PASSWORD", "open sesame"}});
  VerifyQuietEnd(right);
  QVERIFY(!right.Log().contains("sesame"));
}

void ClientProgramTest::LooksAfterTheStoreWithoutADisplay() {
  const QString store = home_->filePath("site.sqlite"), copy = home_->filePath("copy.sqlite");
  const auto run = [this](const QStringList& arguments, int exit_code, const char* said) {
    CClientRun client(home_->path(), arguments, {{"QT_QPA_PLATFORM", "no such display"}});
    if (exit_code == 2) {
      return VerifyRefusal(client, {said});
    }
    QVERIFY(client.WaitForEnd());
    QCOMPARE(client.ExitCode(), exit_code);
    QVERIFY(client.Output().join('\n').contains(said) && client.Errors().isEmpty());
  };
  run({"--store", StoreUrl(), "--check"}, 0, "3 groups, 1 plans, 2 users; sound");
  run({"--store", StoreUrl(), "--backup", copy}, 0, "copy.sqlite");
  run({"--store", StoreUrl(), "--backup", copy}, 2, "exists already");
  run({"--store", StoreUrl(), "--user-group", "Guards=guard"}, 0, "User group \"Guards\" has: guard.");
  run({"--store", StoreUrl(), "--limit", "Outer/Inner=Guards, Nurses"}, 2, "no user group \"Nurses\"");
  run({"--store", StoreUrl(), "--limit", "Outer/Inner = Guards"}, 0, "is limited to: Guards.");
  run({"--store", StoreUrl(), "--limit", "Outer/Inner=,"}, 2, "a name is missing");
  run({"--store", StoreUrl(), "--limit", "Outer/Inner"}, 0, "is limited to: Guards.");
  const QString site = home_->filePath("site.json");
  run({"--store", StoreUrl(), "--export", site}, 0, "3 groups and 1 plans were written to");
  run({"--store", StoreUrl(), "--export", site}, 2, "exists already");
  run({"--store", "sqlite:" + copy, "--import", site, "--dry-run"}, 0, "Taken: User group \"Guards\"");
  run({"--store", "sqlite:" + copy, "--import", site}, 0, "Changed: Group \"Inner\"");
  run({"--store", "sqlite:" + copy, "--import", site}, 0, "Taken: 0, changed: 0");
  run({"--store", "sqlite:" + copy, "--dry-run"}, 2, "--dry-run goes with --import");
  run({"--store", "sqlite:" + home_->filePath("none"), "--check"}, 2, "cannot be read");
  QVERIFY(!QFile::exists(home_->filePath("none")));
  QFile file(copy);
  QVERIFY(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
  QCOMPARE(bytes.count("\"split\":2"), 2);
  file.seek(0);
  QCOMPARE(file.write(bytes.replace("\"split\":2", "\"split\":3")), file.size());
  file.close();
  run({"--store", "sqlite:" + copy, "--check"}, 1, "is damaged: a page has an unknown split 3.");
}

QTEST_GUILESS_MAIN(ClientProgramTest)
#include "test_client_program.moc"
