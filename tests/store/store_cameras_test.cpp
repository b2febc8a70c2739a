#include <QFileInfo>
#include <QtTest>
#include <thread>

#include "TarnHost/camera_address.h"
#include "log_capture.h"
#include "notice_recorder.h"

using namespace StoreTest;
using TarnHost::CameraAccess;
using TarnHost::CameraChanges;
using TarnHost::CSecret;

namespace {

const char kSecret[] = "p@ss'w\"o:r/d \\ %41 \xc3\xa9\xe4\xb8\xad";

/// Ann may configure the site.
TarnHost::PlanSite ConfigurableSite() {
  auto site = SmallSite();
  site.users[0].rights.push_back(8);
  return site;
}

CameraChanges::Camera Camera(const std::string& code, const std::optional<std::string>& name = {}) {
  CameraChanges::Camera camera;
  camera.index_code = code;
  camera.name = name;
  return camera;
}

}  // namespace

/// The site's regions and cameras: how their pictures are reached, who changes them, and what the others hear of it.
class StoreCamerasTest : public CStoreTest {
  Q_OBJECT
 private Q_SLOTS:
  void init();
  void TakesAddressesApart_data();
  void TakesAddressesApart();
  void KeepsHowToSignIn();
  void StandsBelowADemoServer();
  void AddsChangesAndRemoves();
  void RefusesWhatCannotBe_data();
  void RefusesWhatCannotBe();
  void IsChangedByWhoMayConfigure();
  void TellsEveryDesk();
  void SaysWhichPlansShowACamera();
  void GivesNoNumberTwice();
  void TurnsToPresets();
  void TakesTenThousandAtOnce();

 private:
  /// The refusal; empty when it was made.
  static QString Change(const CClient& client, const CameraChanges& changes,
                        TarnHost::CameraChangesMade* made = nullptr) {
    TarnHost::CameraChangesMade ignored;
    std::string error;
    return client->ChangeCameras(changes, *(made ? made : &ignored), &error) ? QString()
                                                                             : QString::fromStdString(error);
  }
  static TarnHost::CameraAccessList Access(const CClient& client, const std::vector<std::string>& codes) {
    TarnHost::CameraAccessList list;
    std::string error;
    if (!client->GetCameraAccess(codes, list, &error)) {
      qWarning("%s", error.c_str());
    }
    return list;
  }
  /// "0 rtsp://... 1 ..." and the user, of one camera.
  static QString Shown(const CClient& client, const std::string& code) {
    QStringList parts;
    for (const CameraAccess& access : Access(client, {code}).cameras) {
      for (const auto& stream : access.streams) {
        parts << QString("%1 %2").arg(stream.type).arg(QString::fromStdString(stream.url));
      }
      parts << QString::fromStdString(access.user);
    }
    return parts.join(" ");
  }
  /// Regions by their names and parents, then cameras by theirs.
  static QStringList Tree(const CClient& client) {
    std::vector<ResourceTreeKit::CRegionItemInfo> regions;
    std::vector<ResourceTreeKit::CCameraItemInfo> cameras;
    std::string error;
    QStringList lines;
    client->GetCameraTree(regions, cameras, &error);
    std::map<std::string, std::string> names;
    for (const auto& region : regions) {
      names[region.index_code] = region.name;
    }
    for (const auto& region : regions) {
      lines << QString::fromStdString(names[region.parent_index_code] + "/" + region.name);
    }
    for (const auto& camera : cameras) {
      lines << QString::fromStdString(names[camera.region_index_code] + ": " + camera.name);
    }
    return lines;
  }
};

void StoreCamerasTest::init() {
  CStoreTest::init();
  fixture_->options.first_content = ConfigurableSite;
}

void StoreCamerasTest::TakesAddressesApart_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("url");
  QTest::addColumn<QString>("user");
  QTest::addColumn<QString>("secret");
  QTest::addColumn<QString>("shown");
  const auto good = [](const char* text, const char* url, const char* user, const char* secret, const char* shown) {
    QTest::newRow(text) << text << url << user << secret << shown;
  };
  good(" RTSP://cam/a?b=1&c=%20 ", "rtsp://cam/a?b=1&c=%20", "", "", "rtsp://cam/a");
  good("rtsp://ann:x@10.0.0.7:554/1", "rtsp://10.0.0.7:554/1", "ann", "x", "rtsp://10.0.0.7:554/1");
  good("rtsps://ann:a@b%2Fc%25@[fe80::1]:322", "rtsps://[fe80::1]:322", "ann", "a@b/c%", "rtsps://[fe80::1]:322");
  good("rtsp://ann@cam", "rtsp://cam", "ann", "", "rtsp://cam");
  good("rtsp://cam/user=a_Password=b", "rtsp://cam/user=a_Password=b", "", "", "rtsp://cam");
  good("", "", "", "", "");
  for (const char* bad : {"cam", "http://cam/", "rtsp://", "rtsp:///1", "rtsp://ann:pa/ss@cam/1",
                          "rtsp://ann:12/ss@cam/1", "rtsp://ann:12?ss@cam/1", "rtsp://ann:p@12/ss@cam/1",
                          "rtsp://cam:0/", "rtsp://cam:65536", "rtsp://cam:", "rtsp://cam:+5", "rtsp://a b/",
                          "rtsp://cam/\n1", "rtsp://cam/#x", "rtsp://[]", "rtsp://[::1", "rtsp://a%0Ab:x@cam"}) {
    QTest::newRow(bad) << bad << "-"
                       << ""
                       << ""
                       << "";
  }
}

void StoreCamerasTest::TakesAddressesApart() {
  QFETCH(QString, text);
  QFETCH(QString, url);
  QFETCH(QString, user);
  QFETCH(QString, secret);
  QFETCH(QString, shown);
  TarnHost::CameraAddress address;
  QString why;
  const bool taken = TarnHost::ReadCameraAddress(text, &address, &why);
  QCOMPARE(taken, url != "-");
  QCOMPARE(why.isEmpty(), taken);
  QVERIFY(!why.contains("ss@") && !why.contains("ann"));
  if (taken) {
    QCOMPARE(QString::fromStdString(address.url), url);
    QCOMPARE(QString::fromStdString(address.user), user);
    QCOMPARE(QString::fromStdString(address.secret.Reveal()), secret);
    QCOMPARE(TarnHost::ShownCameraAddress(address.url), shown);
  }
}

// Of every character, and nowhere but there.
void StoreCamerasTest::KeepsHowToSignIn() {
  TarnTest::CLogCapture log;
  CameraChanges changes;
  changes.cameras.push_back(Camera("1001"));
  changes.cameras[0].streams = {{0, "rtsps://cam/main"}, {1, "rtsp://cam/sub"}};
  changes.cameras[0].user = "ann";
  changes.cameras[0].secret = CSecret(kSecret);
  QCOMPARE(Change(ann_, changes), QString());
  std::string error;
  const std::string authority = "-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n";
  QVERIFY2(ann_->SetCameraAuthority(authority, &error), error.c_str());
  const CClient cid(fixture_.get(), "cid");  // who has no right sees pictures all the same
  QCOMPARE(Shown(cid, "1001"), QString("0 rtsps://cam/main 1 rtsp://cam/sub ann"));
  QVERIFY(Access(cid, {"1001"}).cameras[0].secret == CSecret(kSecret));
  QCOMPARE(Access(cid, {"1001", "1002", "7", "x"}).authority, authority);
  QCOMPARE(Access(cid, {"1002"}).cameras.size(), size_t(1));

  // What stands in an address is taken out of it; what is not named stays.
  changes.cameras[0] = Camera("1001");
  changes.cameras[0].streams = {{0, "rtsp://bob:geheim@cam/other"}, {1, ""}};
  QCOMPARE(Change(ann_, changes), QString());
  QCOMPARE(Shown(cid, "1001"), QString("0 rtsp://cam/other bob"));
  QVERIFY(Access(cid, {"1001"}).cameras[0].secret == CSecret("geheim"));
  changes.cameras[0] = Camera("1001");
  changes.cameras[0].device_url = "http://eve@dev/";
  QCOMPARE(Change(ann_, changes), QString());
  QCOMPARE(Shown(cid, "1001"), QString("0 rtsp://cam/other eve"));
  QVERIFY(Access(cid, {"1001"}).cameras[0].secret == CSecret("geheim"));
  changes.cameras[0].streams = {{0, "rtsp://bob:other@cam"}};
  QVERIFY(Change(ann_, changes).contains("different users"));
  changes.cameras[0] = Camera("1001");
  changes.cameras[0].secret = CSecret("line\nbreak");
  QVERIFY(Change(ann_, changes).contains("password must not contain control"));
  fixture_->RunPastTheStore("DROP TABLE camera_access");
  changes.cameras[0].secret = CSecret("s3cr3t");
  const QString refusal = Change(ann_, changes);
  QVERIFY2(!refusal.isEmpty() && !refusal.contains("s3cr3t"), qPrintable(refusal));
  for (const QString& line : log.Lines()) {
    for (const char* secret : {kSecret, "geheim", "s3cr3t", "line"}) {
      QVERIFY2(!line.contains(QString::fromUtf8(secret)), qPrintable(line));
    }
  }
  if (!CStoreFixture::OnPostgres()) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
      QCOMPARE(QFileInfo(fixture_->File() + suffix).permissions() & 0xff, QFile::Permissions());
    }
  }
}

void StoreCamerasTest::StandsBelowADemoServer() {
  CameraChanges changes;
  changes.cameras.push_back(Camera("1002"));
  changes.cameras[0].streams = {{0, "rtsp://cam/own"}};
  QCOMPARE(Change(ann_, changes), QString());
  fixture_->options.cameras_at = "rtsp://127.0.0.1:8554";
  fixture_->options.devices_at = "http://127.0.0.1:8000";
  const CClient dora(fixture_.get(), "dora");
  QCOMPARE(Shown(dora, "1001"), QString("0 rtsp://127.0.0.1:8554/1001/main 1 rtsp://127.0.0.1:8554/1001/sub "));
  QCOMPARE(Shown(dora, "1002"), QString("0 rtsp://cam/own "));
  QCOMPARE(Access(dora, {"1001"}).cameras[0].device_url, std::string("http://127.0.0.1:8000"));
  QCOMPARE(Access(dora, {"1002"}).cameras[0].device_url, std::string());
  QVERIFY(!Access(dora, {"1001"}).is_pretended);
  QCOMPARE(Shown(ann_, "1001"), QString("0  1  "));
}

void StoreCamerasTest::AddsChangesAndRemoves() {
  CameraChanges changes;
  changes.regions = {{"", "Hall", "#1"}, {"", "House", ""}, {"1", "Court", {}}};
  changes.cameras = {Camera("", "Door"), Camera("1002", "Renamed")};
  changes.cameras[0].region = "#0";
  changes.cameras[0].streams = {{0, "rtsp://cam/1"}};
  changes.cameras[0].presets = {{{1, "Left"}, {7, "Right"}}};
  changes.cameras[1].region = "#2";
  TarnHost::CameraChangesMade made;
  QCOMPARE(Change(ann_, changes, &made), QString());
  QCOMPARE(made.changed, 5);
  QCOMPARE(made.regions, (std::vector<std::string>{"2", "3", "1"}));
  QCOMPARE(made.cameras, (std::vector<std::string>{"1003", "1002"}));
  const QStringList tree = {"/Court", "House/Hall", "/House", "Court: Lane camera", "Court: Renamed", "Hall: Door"};
  QCOMPARE(Tree(ann_), tree);
  // Once more: what is set already is no change.
  const QString seq = fixture_->ReadPastTheStore("SELECT value FROM counter WHERE name = 'seq'");
  changes.regions = {{"2", "Hall", "3"}};
  changes.cameras[0].index_code = "1003";
  changes.cameras[0].region = "2";
  changes.cameras[1].region = "1";
  QCOMPARE(Change(ann_, changes, &made), QString());
  QCOMPARE(made.changed, 0);
  QCOMPARE(fixture_->ReadPastTheStore("SELECT value FROM counter WHERE name = 'seq'"), seq);

  std::string error;
  QVERIFY(ann_->SetFavoriteCamera("1003", true, &error));
  CameraChanges removal;
  removal.removed_regions = {"3", "2"};
  QVERIFY(Change(ann_, removal).contains("region \"Hall\" is not empty"));
  QCOMPARE(Tree(ann_), tree);
  removal.removed_cameras = {"1003", "99"};
  removal.regions = {{"3", "Changed, too", {}}};
  removal.cameras = {Camera("1003", "Changed")};
  removal.cameras[0].streams = {{0, ""}, {1, "rtsp://cam/2"}};
  removal.cameras[0].presets = {{{5, "Gone"}}};
  removal.cameras[0].user = "bob";
  QCOMPARE(Change(ann_, removal), QString());
  QCOMPARE(Tree(ann_), QStringList({"/Court", "Court: Lane camera", "Court: Renamed"}));
  for (const char* table : {"camera_stream", "camera_preset", "camera_access", "favorite_camera"}) {
    const QString left = QString("SELECT count(*) FROM %1 WHERE camera_id = 1003").arg(table);
    QCOMPARE(fixture_->ReadPastTheStore(left), QString("0"));
  }
}

void StoreCamerasTest::RefusesWhatCannotBe_data() {
  QTest::addColumn<QString>("statement_of");
  QTest::addColumn<QString>("text");
  const auto add = [](const char* what, const char* text) { QTest::newRow(what) << what << text; };
  add("no name", "name is empty");
  add("control", "control characters");
  add("no text", "not valid text");
  add("too long", "more than 128");
  add("other scheme", "rtsp://");
  add("stream", "no stream 99");
  add("unknown camera", "deleted in the meantime");
  add("unknown region", "deleted in the meantime");
  add("unknown place", "deleted in the meantime");
  add("preset twice", "preset 2");
  add("camera twice", "twice in the changes");
  add("stream twice", "twice in the changes");
  add("below itself", "below itself");
  add("too deep below", "\"Inner yard\": Regions can be nested 16");
  add("same name", "already");
  add("slash", "slash");
}

void StoreCamerasTest::RefusesWhatCannotBe() {
  const QString what = QTest::currentDataTag();
  QFETCH(QString, text);
  CameraChanges inner;
  inner.regions = {{"", "Inner yard", "1"}};
  QCOMPARE(Change(ann_, inner), QString());
  const QStringList before = Tree(ann_);
  CameraChanges changes;
  changes.cameras = {Camera("", "Fine"), Camera("", "Bad")};
  CameraChanges::Camera& bad = changes.cameras[1];
  const std::map<QString, std::function<void()>> spoil = {
      {"no name", [&] { bad.name = " "; }},
      {"control", [&] { bad.name = std::string("a\0b", 3); }},
      {"no text", [&] { bad.name = "\xff"; }},
      {"too long", [&] { bad.name = std::string(129, 'x'); }},
      {"other scheme",
       [&] {
         bad.streams = {{0, "http://cam"}};
       }},
      {"stream",
       [&] {
         bad.streams = {{99, "rtsp://cam"}};
       }},
      {"unknown camera", [&] { bad.index_code = "77"; }},
      {"unknown region", [&] { bad.region = "77"; }},
      {"unknown place", [&] { bad.region = "#0"; }},
      {"preset twice",
       [&] {
         bad.presets = {{{2, "A"}, {2, "B"}}};
       }},
      {"camera twice",
       [&] {
         changes.cameras = {Camera("1001", "A"), Camera("1001")};
       }},
      {"stream twice",
       [&] {
         bad.streams = {{0, "rtsp://cam"}, {0, "rtsp://other"}};
       }},
      {"too deep below",
       [&] {
         for (int level = 0; level < 15; ++level) {
           const std::string above = level == 0 ? "" : "#" + std::to_string(level - 1);
           changes.regions.push_back({"", "Level", above});
         }
         changes.regions.push_back({"1", {}, "#14"});
       }},
      {"below itself",
       [&] {
         changes.regions = {{"", "Inner", "1"}, {"1", {}, "#0"}};
       }},
      {"same name",
       [&] {
         changes.regions = {{"", "Yard", ""}};
       }},
      {"slash",
       [&] {
         changes.regions = {{"1", "a/b", {}}};
       }},
  };
  spoil.at(what)();
  const QString refusal = Change(ann_, changes);
  QVERIFY2(refusal.contains(text), qPrintable(refusal));
  QCOMPARE(Tree(ann_), before);
}

void StoreCamerasTest::IsChangedByWhoMayConfigure() {
  CameraChanges changes;
  changes.cameras = {Camera("", "Mine")};
  std::string error;
  QVERIFY(Change(bob_, changes).contains("no right to configure"));
  QVERIFY(!bob_->SetCameraAuthority("", &error));
  QVERIFY(!ann_->SetCameraAuthority("no certificate", &error));
  QVERIFY(
      !ann_->SetCameraAuthority("-----BEGIN CERTIFICATE-----\n-----END CERTIFICATE-----\n"
                                "-----BEGIN PRIVATE KEY-----\n",
                                &error));
  QCOMPARE(Tree(ann_).size(), 3);
}

void StoreCamerasTest::TellsEveryDesk() {
  CRecorder here(ann_, {}), there(bob_, {});
  for (CRecorder* desk : {&here, &there}) {
    desk->Watch(TarnHost::kCameraResource, TarnHost::kCameraResourceCode);
  }
  const QString notice = Line("cameras", kAll, "", 0);
  CameraChanges changes;
  changes.cameras = {Camera("1001", "Pillar")};
  QCOMPARE(Change(ann_, changes), QString());
  QTRY_VERIFY(here.lines.contains(notice) && there.lines.contains(notice));
  QTRY_COMPARE(bob_.Search("pillar", 0).size(), 3);  // the plans that show it, by its new name
  QTRY_COMPARE(ann_.Search("pillar", 0).size(), 3);
  here.lines.clear();
  there.lines.clear();
  std::string error;
  QVERIFY(ann_->SetCameraAuthority("-----BEGIN CERTIFICATE-----\n-----END CERTIFICATE-----", &error));
  QTRY_COMPARE(there.lines, QStringList{notice});
  changes.cameras.clear();
  changes.removed_cameras = {"1001"};
  QCOMPARE(Change(ann_, changes), QString());
  QTRY_COMPARE(there.lines.size(), 2);
  QVERIFY(Access(bob_, {"1001"}).cameras.empty());
}

void StoreCamerasTest::SaysWhichPlansShowACamera() {
  const auto showing = [](const CClient& client, const std::vector<std::string>& codes) {
    TarnHost::PlansShowing found;
    std::string error;
    QStringList lines;
    client->GetPlansShowing(codes, found, &error);
    for (const auto& plan : found.plans) {
      lines << QString::fromStdString(plan.name + "@" + plan.group_name);
    }
    return lines.join(", ") + QString(" +%1").arg(found.others);
  };
  QCOMPARE(showing(ann_, {"1001"}), QString("Gate A@Gates, Gate B@North, Ann's gate@Ann's, Top@All plans +1"));
  QCOMPARE(showing(ann_, {"1002", "1001"}), showing(ann_, {"1001"}));
  QCOMPARE(showing(ann_, {"7", ""}), QString(" +0"));
  TarnHost::PlansShowing found;
  std::string error;
  QVERIFY(!bob_->GetPlansShowing({"1001"}, found, &error));  // how many plans others have is none of his business
  QVERIFY(error.find("no right to configure") != std::string::npos);
}

// A plan that still names a removed camera must never show another one.
void StoreCamerasTest::GivesNoNumberTwice() {
  CameraChanges changes;
  TarnHost::CameraChangesMade made;
  changes.removed_cameras = {"1002"};
  changes.cameras = {Camera("", "Next")};
  QCOMPARE(Change(ann_, changes, &made), QString());
  QCOMPARE(made.cameras, std::vector<std::string>{"1003"});
  changes.removed_cameras = {"1003"};
  QCOMPARE(Change(ann_, changes, &made), QString());
  QCOMPARE(made.cameras, std::vector<std::string>{"1004"});
  fixture_->RunPastTheStore("INSERT INTO camera (id, region_id, name, online) VALUES (2000, 0, 'Past', 1)");
  changes.removed_cameras.clear();
  QCOMPARE(Change(ann_, changes, &made), QString());
  QCOMPARE(made.cameras, std::vector<std::string>{"2001"});
}

void StoreCamerasTest::TurnsToPresets() {
  const auto turn = [this](const char* camera, int preset) {
    ptz_plugin_protocol::GotoPresetResponse response;
    return ann_->GotoPreset({camera, preset}, response) ? QString() : QString::fromStdString(response.error_info);
  };
  QCOMPARE(turn("1001", 2), QString());
  QVERIFY(turn("1001", 3).contains("no such preset"));
  QVERIFY(turn("1009", 1).contains("does not exist"));
}

void StoreCamerasTest::TakesTenThousandAtOnce() {
  constexpr int kCameras = 10000;
  CameraChanges changes;
  changes.regions = {{"", "Many", ""}};
  for (int number = 0; number < kCameras; ++number) {
    changes.cameras.push_back(Camera("", "Camera " + std::to_string(number)));
    changes.cameras.back().region = "#0";
    changes.cameras.back().streams = {{0, "rtsp://cam/" + std::to_string(number)}, {1, "rtsp://cam/sub"}};
    changes.cameras.back().user = "u";
  }
  TarnHost::CameraChangesMade made;
  QString refusal;
  QCOMPARE(Tree(ann_).size(), 3);
  std::thread([&] { refusal = Change(ann_, changes, &made); }).join();
  QCOMPARE(refusal, QString());
  QCOMPARE(made.changed, kCameras + 1);
  QCOMPARE(Access(ann_, made.cameras).cameras.size(), size_t(kCameras));
  QCOMPARE(Shown(ann_, made.cameras.back()), QString("0 rtsp://cam/9999 1 rtsp://cam/sub u"));
  for (size_t place = 0; place < made.cameras.size(); ++place) {
    changes.cameras[place].index_code = made.cameras[place];
    changes.cameras[place].region.reset();
    changes.cameras[place].streams = {{1, ""}};
  }
  changes.regions.clear();
  std::thread([&] { refusal = Change(ann_, changes, &made); }).join();
  QCOMPARE(refusal, QString());
  QCOMPARE(made.changed, kCameras);
  QCOMPARE(fixture_->ReadPastTheStore("SELECT count(*) FROM camera_stream WHERE stream_type = 1 AND camera_id > 1002"),
           QString("0"));
}

QTEST_GUILESS_MAIN(StoreCamerasTest)
#include "store_cameras_test.moc"
