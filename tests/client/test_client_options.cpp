#include <QtTest>

#include "TarnHost/plan_store.h"
#include "app/client_options.h"
#include "app/hide_passwords.h"
#include "window/window_size.h"

using TarnClient::ClientOptions;

class ClientOptionsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void ReadsWhatWasAsked();
  void TheCommandLineComesBeforeTheSettings_data();
  void TheCommandLineComesBeforeTheSettings();
  void PicturesUseNoSettings();
  void RefusesWithOneLine_data();
  void RefusesWithOneLine();
  void TheWindowFitsTheScreen();
  void FillsOnlyFilesWithTheDemoSite();
  void ShowsAddressesWithoutPasswords_data();
  void ShowsAddressesWithoutPasswords();
};

void ClientOptionsTest::ReadsWhatWasAsked() {
  QString error;
  const auto all = ClientOptions::Parse({"tarn-client",
                                         "--store",
                                         "sqlite:/x y.sqlite",
                                         "--user",
                                         "guard",
                                         "--skin=white",
                                         "--lang",
                                         "zh_CN",
                                         "--set",
                                         "timed_play=0",
                                         "--set",
                                         "show_mode=1",
                                         "--play",
                                         "Gate \"overview\"",
                                         "--quit-after",
                                         "1.5",
                                         "--delay",
                                         "300",
                                         "--cameras-at",
                                         "rtsp://127.0.0.1:8554/",
                                         "--devices-at=http://127.0.0.1:8000"},
                                        &error);
  QVERIFY2(all, qPrintable(error));
  QCOMPARE(all->store_url, QString("sqlite:/x y.sqlite"));
  QCOMPARE(all->user, QString("guard"));
  QCOMPARE(all->skin, QString("white"));
  QCOMPARE(all->language, QString("zh_CN"));
  QCOMPARE(all->switches, (QMap<QString, int>{{"timed_play", 0}, {"show_mode", 1}}));
  QCOMPARE(all->play, QString("Gate \"overview\""));
  QCOMPARE(*all->quit_after_seconds, 1.5);
  QCOMPARE(all->download_delay_ms, 300);
  QCOMPARE(all->cameras_at, QString("rtsp://127.0.0.1:8554"));
  QCOMPARE(all->devices_at, QString("http://127.0.0.1:8000"));

  const auto check = ClientOptions::Parse({"tarn-client", "--check"}, &error);
  QVERIFY(check && check->check && check->WantsStoreTool());
  const auto backup = ClientOptions::Parse({"tarn-client", "--backup", "copy"}, &error);
  QVERIFY(backup && backup->backup_file == "copy" && backup->WantsStoreTool());

  const auto limit = ClientOptions::Parse({"tarn-client", "--limit", "Gates=Guards"}, &error);
  QVERIFY(limit && limit->limit == "Gates=Guards" && limit->WantsStoreTool());
  const auto group = ClientOptions::Parse({"tarn-client", "--user-group", "Guards=bob"}, &error);
  QVERIFY(group && group->user_group == "Guards=bob" && group->WantsStoreTool());

  const auto none = ClientOptions::Parse({"tarn-client"}, &error);
  QVERIFY(none && !none->WantsStoreTool() && none->store_url.isEmpty() && !none->quit_after_seconds && !none->help);
  QVERIFY(none->skin.isEmpty() && none->language.isEmpty());
}

void ClientOptionsTest::TheCommandLineComesBeforeTheSettings_data() {
  QTest::addColumn<QStringList>("asked");
  QTest::addColumn<QString>("chosen_skin");
  QTest::addColumn<QString>("chosen_language");
  QTest::addColumn<QString>("skin");
  QTest::addColumn<QString>("language");
  const QString system = ClientOptions::SystemLanguage();
  QTest::newRow("neither") << QStringList{} << ""
                           << ""
                           << "redblack" << system;
  QTest::newRow("chosen") << QStringList{} << "white"
                          << "zh_CN"
                          << "white"
                          << "zh_CN";
  QTest::newRow("asked") << QStringList{"--skin", "redblack", "--lang", "en"} << "white"
                         << "zh_CN"
                         << "redblack"
                         << "en";
  QTest::newRow("one asked") << QStringList{"--lang", "zh_CN"} << "white"
                             << "en"
                             << "white"
                             << "zh_CN";
  QTest::newRow("not known any more") << QStringList{} << "pink"
                                      << "tlh"
                                      << "redblack" << system;
}

void ClientOptionsTest::TheCommandLineComesBeforeTheSettings() {
  QFETCH(QStringList, asked);
  QFETCH(QString, chosen_skin);
  QFETCH(QString, chosen_language);
  QString error;
  const auto options = ClientOptions::Parse(QStringList("tarn-client") + asked, &error);
  QVERIFY2(options, qPrintable(error));
  QTEST(options->SkinFor(chosen_skin), "skin");
  QTEST(options->LanguageFor(chosen_language), "language");
}

void ClientOptionsTest::PicturesUseNoSettings() {
  QString error;
  const auto uses = [&error](const QStringList& arguments) {
    return ClientOptions::Parse(QStringList("tarn-client") + arguments, &error)->UsesSettings();
  };
  QVERIFY(uses({}) && uses({"--skin", "white", "--play", "Gate overview"}));
  QVERIFY(!uses({"--scene", "browse"}) && !uses({"--screenshot", "x.png"}) && !uses({"--quit-after", "0"}));
  QVERIFY(uses({"--quit-after", "0", "--settings", "x.json"}));
}

void ClientOptionsTest::RefusesWithOneLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("named");
  QTest::newRow("option") << QStringList{"--bogus"} << "bogus";
  QTest::newRow("no value") << QStringList{"--user"} << "--user";
  QTest::newRow("empty value") << QStringList{"--play", ""} << "--play";
  QTest::newRow("skin") << QStringList{"--skin", "pink"} << "pink";
  QTest::newRow("language") << QStringList{"--lang", "tlh"} << "tlh";
  QTest::newRow("switch") << QStringList{"--set", "no_such=1"} << "no_such=1";
  QTest::newRow("switch without value") << QStringList{"--set", "load_all"} << "load_all=1";
  QTest::newRow("switch below zero") << QStringList{"--set", "load_all=-1"} << "load_all";
  QTest::newRow("time") << QStringList{"--quit-after", "soon"} << "--quit-after";
  QTest::newRow("no number") << QStringList{"--quit-after", "nan"} << "--quit-after";
  QTest::newRow("delay") << QStringList{"--delay", "1e9"} << "--delay";
  QTest::newRow("scene") << QStringList{"--scene", "sunset"} << "sunset";
  QTest::newRow("no camera server") << QStringList{"--cameras-at", "http://cam"} << "rtsp://127.0.0.1";
  QTest::newRow("camera server with a password")
      << QStringList{"--cameras-at", "rtsp://ann:sesame@cam"} << "--cameras-at";
  QTest::newRow("no device") << QStringList{"--devices-at", "rtsp://cam"} << "http://127.0.0.1";
  QTest::newRow("device with a password") << QStringList{"--devices-at", "http://ann:sesame@cam"} << "--devices-at";
  QTest::newRow("two tools") << QStringList{"--check", "--backup", "x"} << "--backup";
  QTest::newRow("three tools") << QStringList{"--limit", "x", "--user-group", "y", "--check"} << "--limit and --user";
  QTest::newRow("argument") << QStringList{"Gate"} << "Gate";
  QTest::newRow("argument with a password")
      << QStringList{"postgresql://ann:sesame@db/site"} << "postgresql://ann@db/site";
  QTest::newRow("settings with a password") << QStringList{"host=db password=sesame"} << "'*'";
}

void ClientOptionsTest::RefusesWithOneLine() {
  QFETCH(QStringList, arguments);
  QFETCH(QString, named);
  QString error;
  QVERIFY(!ClientOptions::Parse(QStringList("tarn-client") + arguments, &error));
  QVERIFY2(error.contains(named) && !error.contains('\n') && !error.contains("sesame"), qPrintable(error));
}

void ClientOptionsTest::FillsOnlyFilesWithTheDemoSite() {
  QString error;
  const auto fills = [&error](const QStringList& arguments) {
    return ClientOptions::Parse(QStringList("tarn-client") + arguments, &error)->FillsWithDemo();
  };
  QVERIFY(fills({}));
  QVERIFY(fills({"--store", "sqlite:/x.sqlite"}));
  QVERIFY(!fills({"--store", "postgresql://ann@db/site"}));
  QVERIFY(fills({"--store", "postgresql://ann@db/site", "--demo"}));
}

void ClientOptionsTest::ShowsAddressesWithoutPasswords_data() {
  QTest::addColumn<QString>("shown");
  const auto add = [](const char* address, const char* shown) { QTest::newRow(address) << shown; };
  add("sqlite:/a@b:c?d.sqlite", "sqlite:/a@b:c?d.sqlite");
  add("postgresql://ann:sesame@db:5433/site", "postgresql://ann@db:5433/site");
  add("postgresql://ann:s%40me@db/site?sslmode=require&sslrootcert=/x@y:z", "postgresql://ann@db/site");
  add("postgresql://db/site", "postgresql://db/site");
  add("postgresql://ann:ses,ame@db,[::1]:5433,c:5432/site", "postgresql://ann@db,[::1]:5433,c/site");
  // Not understood, and all the same it shows nothing.
  add("postgresql://ann:se same@db:port/site", "postgresql://ann:*@db:port/site");
  add("postgresql://ann:ses@ame@db:x/site", "postgresql://ann:*@db:x/site");
  add("postgresql://ann:sesame@db,:5433/site", "postgresql://ann:*@db,:5433/site");
  add("postgresql://ann:ses#a/me@db/site", "postgresql://ann:*@db/site");
  add("postgresql://ann@db/site?password=sesame", "postgresql://ann@db/site");
  add("postgres://ann:sesame@db/site", "postgres://ann:*@db/site");
  add("postgresql:ann:sesame@db/site", "postgresql:*@db/site");
  add("postgresql://ann:sesame", "postgresql://ann:*");
  add("ann:sesame@db", "ann:*@db");
  add("mysql://db:3306/site", "mysql://db:3306/site");
  add("postgresql://ann:12/sesame@db/site", "postgresql://ann:*@db/site");
  add("postgresql://ann@db/si%40te%3Fx", "postgresql://ann@db/si@te%3Fx");
  add("postgresql://ann:12/ses/ame", "postgresql://ann:*");
  add("host=db user=ann password=sesame", "*");
  add("password = 'se same'", "*");
  add("plans.sqlite", "plans.sqlite");
}

void ClientOptionsTest::ShowsAddressesWithoutPasswords() {
  QFETCH(QString, shown);
  QCOMPARE(TarnHost::CPlanStore::ShownAddress(QTest::currentDataTag()), shown);
  QByteArray program = "tarn-client", option = "--store", address = QTest::currentDataTag(),
             both = "--store=" + address, other = "--play";
  char* arguments[] = {program.data(), option.data(), address.data(), both.data(), other.data()};
  TarnClient::HidePasswords(5, arguments);
  QCOMPARE(QString(arguments[2]), shown);
  QCOMPARE(QString(arguments[3]), "--store=" + shown);
  QCOMPARE(QByteArray(arguments[4]), QByteArray("--play"));
  QVERIFY(!address.contains("same") && !both.contains("same"));
}

void ClientOptionsTest::TheWindowFitsTheScreen() {
  using TarnClient::WindowSizeFor;
  QCOMPARE(WindowSizeFor({1920, 1080}), QSize(1280, 800));
  QCOMPARE(WindowSizeFor({1366, 768}), QSize(1280, 728));
  QCOMPARE(WindowSizeFor({1280, 720}), QSize(1264, 680));  // 1920x1080 at a factor of 1.5
  QCOMPARE(WindowSizeFor({1024, 700}), QSize(1008, 660));
  QCOMPARE(WindowSizeFor({640, 480}), QSize(1008, 660));  // smaller than the least, it is cut off
}

QTEST_GUILESS_MAIN(ClientOptionsTest)
#include "test_client_options.moc"
