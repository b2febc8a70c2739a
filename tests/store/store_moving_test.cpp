#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>
#include <atomic>
#include <thread>

#include "TarnHost/site_moving.h"
#include "TarnHost/store_care.h"
#include "store_fixture.h"

using namespace StoreTest;
using TarnHost::CSecret;
using TarnHost::SiteMoving;
using TarnHost::StoreCare;

namespace {

struct Answer {
  bool done = false;
  SiteMoving::Moved moved;
  QString error;

  QStringList Lines(const QString& start) const { return moved.lines.filter(QRegularExpression("^" + start)); }
};

/// A plan of so many pages with four cameras each.
QJsonArray Pages(int pages) {
  QJsonArray all;
  for (int page = 1; page <= pages; ++page) {
    QJsonArray windows;
    for (int window = 1; window <= 4; ++window) {
      windows.append(QJsonObject{{"no", window}, {"kind", 1}, {"code", "1001"}, {"name", "Lane camera"}});
    }
    all.append(QJsonObject{{"no", page}, {"split", 4}, {"windows", windows}});
  }
  return all;
}

using Entry = std::function<void(QJsonObject*)>;

/// The file with one entry of a list in it changed; behind the last one is a new one.
QJsonObject With(QJsonObject file, const char* list, int place, const Entry& change) {
  QJsonArray entries = file[list].toArray();
  if (place == entries.size()) {
    entries.append(QJsonObject());
  }
  QJsonObject entry = entries[place].toObject();
  change(&entry);
  entries[place] = entry;
  file[list] = entries;
  return file;
}

}  // namespace

/// A site that is written to a file and brought into stores: its own, and another's.
class StoreMovingTest : public CStoreTest {
  Q_OBJECT
 private Q_SLOTS:
  void init();
  void FollowsItsSchema();
  void ComesBackAsItWas();
  void GoesToAnotherSite();
  void LetsOthersWrite();
  void LeavesOut_data();
  void LeavesOut();
  void TakesNoFileThatIsNotWhole_data();
  void TakesNoFileThatIsNotWhole();
  void HasNoPasswordsInIt();
  void ChangesNothingWhenItFails();
  void KeepsTheLastAdministrator();
  void TakesWhoSeesAll();

 private:
  QString Path(const char* name) const { return folder_->filePath(name); }
  Answer Export(const CStoreFixture& fixture, const QString& file) {
    Answer answer;
    answer.done = SiteMoving::Export(fixture.Url(), file, &answer.moved, &answer.error);
    return answer;
  }
  Answer Import(const CStoreFixture& fixture, const QString& file, bool dry_run = false) {
    Answer answer;
    answer.done = SiteMoving::Import(fixture.Url(), file, dry_run, &answer.moved, &answer.error);
    return answer;
  }
  Answer ImportText(const CStoreFixture& fixture, const QByteArray& text, bool dry_run = false) {
    QFile file(Path("given.json"));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
      qFatal("no file");
    }
    file.close();
    return Import(fixture, file.fileName(), dry_run);
  }
  QJsonObject Exported(const CStoreFixture& fixture) {
    QFile::remove(Path("exported.json"));
    const Answer answer = Export(fixture, Path("exported.json"));
    QFile file(Path("exported.json"));
    if (!answer.done || !file.open(QIODevice::ReadOnly)) {
      qFatal("%s", qPrintable(answer.error));
    }
    return QJsonDocument::fromJson(file.readAll()).object();
  }
  static QStringList Findings(const CStoreFixture& fixture) {
    QStringList findings;
    QString summary, error;
    return StoreCare::Check(fixture.Url(), &findings, &summary, &error) ? findings : QStringList(error);
  }
  QString Everything(const CStoreFixture& fixture) {
    return QString::fromUtf8(QJsonDocument(Exported(fixture)).toJson(QJsonDocument::Compact));
  }

  std::unique_ptr<QTemporaryDir> folder_;
};

void StoreMovingTest::init() {
  CStoreTest::init();
  folder_ = std::make_unique<QTemporaryDir>();
  fixture_->Make();
}

// As an independent reader of schemas sees it, which refuses what the program leaves out, too.
void StoreMovingTest::FollowsItsSchema() {
  CStoreFixture demo;
  demo.options.first_content = TarnHost::MakeDemoSite;
  QCOMPARE(demo.OpeningError(), QString());
  QString line, error;
  QVERIFY2(StoreCare::FillUserGroup(fixture_->Url(), "Guards", QStringList{"bob"}, &line, &error), qPrintable(error));
  const auto fits = [this](const QJsonObject& site) {
    QFile file(Path("checked.json"));
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(site).toJson());
    file.close();
    QProcess python;
    python.start("/usr/bin/python3", {"-c",
                                      "import json, sys, jsonschema\n"
                                      "jsonschema.Draft7Validator(json.load(open(sys.argv[1]))).validate("
                                      "json.load(open(sys.argv[2])))",
                                      SITE_SCHEMA, file.fileName()});
    python.waitForFinished(60000);
    const QString said = python.readAllStandardError();
    if (python.exitCode() != 0 && !said.contains("ValidationError")) {
      qFatal("%s", qPrintable(said));
    }
    return python.exitCode() == 0;
  };
  const QJsonObject small = Exported(*fixture_);
  QVERIFY(fits(small));
  QVERIFY(fits(Exported(demo)));
  QVERIFY(!fits(With(small, "plans", 0, [](QJsonObject* plan) { plan->insert("begin_time", "25:00"); })));
  QVERIFY(!fits(With(small, "groups", 0, [](QJsonObject* group) { group->insert("name", "a\nb"); })));
  QVERIFY(!fits(With(small, "groups", 2, [](QJsonObject* group) { group->remove("owner"); })));
  QVERIFY(!fits(With(small, "users", 0, [](QJsonObject* user) { user->insert("password", "x"); })));
}

void StoreMovingTest::ComesBackAsItWas() {
  std::string code, error;
  QCOMPARE(ann_.SetDefaultView(ann_.Plan("Gate B"), kPlanType), QString());
  QVERIFY(ann_->SetFavoriteCamera("1001", true, &error));
  auto request = ann_.Unchanged(ann_.Plan("Gate A"));
  request.thumbnail = std::string("\0\xff picture", 10);
  request.begin_time = "08:00:00";
  QCOMPARE(ann_.Update(request), QString());
  QString line, fault;
  QVERIFY2(StoreCare::FillUserGroup(fixture_->Url(), "Guards", QStringList{"bob"}, &line, &fault), qPrintable(fault));
  QVERIFY2(StoreCare::LimitGroup(fixture_->Url(), "Gates/North", QStringList{"Guards"}, &line, &fault),
           qPrintable(fault));
  const QString before = Everything(*fixture_);
  QVERIFY(QFile::copy(Path("exported.json"), Path("site.json")));
  Answer answer = Import(*fixture_, Path("site.json"));
  QCOMPARE(answer.moved.summary, QString("Taken: 0, changed: 0, as they are already: 20, left out: 0."));
  QVERIFY(answer.moved.is_whole && answer.moved.lines.isEmpty());

  const std::string gate_a = ann_.Plan("Gate A"), gate_b = ann_.Plan("Gate B");
  request = ann_.Unchanged(gate_a);
  request.plan_name = "Renamed";
  request.pages.pop_back();
  QCOMPARE(ann_.Update(request), QString());
  QCOMPARE(ann_.RenameGroup(ann_.Group("-1", "Gates"), "Doors"), QString());
  QCOMPARE(ann_.AddPlan("-1", "Made since", &code), QString());
  fixture_->RunPastTheStore("DELETE FROM plan WHERE name = 'Top'");
  fixture_->RunPastTheStore("DELETE FROM plan_content WHERE code NOT IN (SELECT code FROM plan)");
  fixture_->RunPastTheStore("DELETE FROM camera WHERE id = 1002");
  fixture_->RunPastTheStore("DELETE FROM user_right WHERE user_id = 2");
  fixture_->RunPastTheStore("DELETE FROM group_audience");
  fixture_->RunPastTheStore("UPDATE camera_preset SET name = 'Narrow' WHERE preset_no = 2");
  const QString changed = Everything(*fixture_);
  answer = Import(*fixture_, Path("site.json"), true);
  QVERIFY(answer.moved.summary.contains("dry run"));
  QCOMPARE(Everything(*fixture_), changed);
  const QStringList said = answer.moved.lines;
  answer = Import(*fixture_, Path("site.json"));
  QCOMPARE(answer.moved.lines, said);
  QCOMPARE(answer.moved.lines,
           QStringList({"Taken: Camera \"Yard camera\" (1002)", "Taken: Plan \"Top\" (100010)",
                        "Changed: Camera \"Lane camera\" (1001): presets", "Changed: Group \"Gates\" (100001): name",
                        "Changed: Group \"North\" (100002): who sees it",
                        "Changed: Plan \"Gate A\" (100006): name, pages or picture", "Changed: User \"bob\": rights"}));
  QTRY_COMPARE(ann_.Groups("-1"), QStringList{"Gates@-1"});  // desks that are open follow
  QCOMPARE(ann_.DeletePlan(code), QString());
  QCOMPARE(Everything(*fixture_), before);
  QCOMPARE(Findings(*fixture_), QStringList());
}

// With other codes, and so that plans show the same cameras. What stands there is not changed, whatever its codes.
void StoreMovingTest::GoesToAnotherSite() {
  CStoreFixture other;
  other.options.first_content = [] {
    TarnHost::PlanSite site;
    site.users = {{"ann", {5}}, {"operator", {5, 6, 7, 8}}};
    site.regions = {{"Cellar", -1}, {"Yard", -1}};
    site.cameras = {{"Boiler", 0, true, {}, {0}}, {"Lane camera", 1, true, {}, {0}}};
    site.groups = {{"Gates", -1, 0, -1}};
    site.plans = {TarnTest::SitePlan("Gate A", 0, 0, -1, {TarnTest::CameraPage(1, 2, {"#0"})})};
    return site;
  };
  other.Make();
  Exported(*fixture_);
  const Answer answer = Import(other, Path("exported.json"));
  QVERIFY2(answer.done, qPrintable(answer.error));
  QCOMPARE(
      answer.Lines("Left out"),
      QStringList{"Left out: Plan \"Gate A\" (100006): there is one of this name in the same place already, and it is"
                  " another"});
  QVERIFY(answer.moved.lines.contains("Taken: Camera \"Yard camera\" (1003), 1002 in the file"));
  QVERIFY(answer.moved.lines.contains("Taken: User \"bob\", without a password"));
  QVERIFY(answer.Lines("Changed").isEmpty());
  QCOMPARE(other.ReadPastTheStore("SELECT count(*) FROM account WHERE hash = '*'"), QString("5"));
  QCOMPARE(other.ReadPastTheStore("SELECT role_name FROM app_user WHERE name = 'bob'"), QString("bob"));
  other.RunPastTheStore("DELETE FROM account");  // an administrator lets them in
  const CClient ann(&other, "ann"), bob(&other, "bob");
  const auto windows = ann.Detail(ann.Plan("Gate B")).pages.front().windows;
  QCOMPARE(windows.front().resource_code, std::string("1002"));
  QCOMPARE(windows.back().resource_code, std::string("1003"));
  QCOMPARE(ann.Search("yard camera", 0).size(), bob.Search("yard camera", 0).size());
  QCOMPARE(bob.Plans(bob.Group("-2", "Bob's")).value(0).section('@', 0, 0), QString("Bob's gate"));
  QVERIFY(ann.DeletePlan(ann.Plan("Top")).contains("right"));  // those of the other site
  QCOMPARE(Findings(other), QStringList());
  const Answer again = Import(other, Path("exported.json"));
  QVERIFY(again.Lines("Taken").isEmpty() && again.Lines("Changed").isEmpty());
}

// What they do meanwhile is neither lost nor doubled.
void StoreMovingTest::LetsOthersWrite() {
  Exported(*fixture_);
  CStoreFixture other;
  other.options.first_content = TarnHost::MakeEmptySite;
  const CClient desk(&other, "operator");
  QCOMPARE(desk.Plans("-1"), QStringList());
  std::atomic<bool> is_over{false};
  Answer answer;
  std::thread import([&] {
    answer = Import(other, Path("exported.json"));
    is_over = true;
  });
  QStringList expected = {"Top@-1"};
  do {
    const std::string name = "Meanwhile " + std::to_string(expected.size());
    QCOMPARE(desk.AddPlan("-1", name), QString());
    expected.append(QString::fromStdString(name + "@-1"));
  } while (!is_over);
  import.join();
  QVERIFY2(answer.done && answer.moved.is_whole, qPrintable(answer.error));
  expected.sort();
  const auto plans = [&desk] {
    QStringList names = desk.Plans("-1");
    names.sort();
    return names;
  };
  QTRY_COMPARE(plans(), expected);
  QVERIFY(Findings(other).filter("which is not there, in window").size() == Findings(other).size());
}

void StoreMovingTest::LeavesOut_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<int>("place");
  QTest::addColumn<QByteArray>("members");
  QTest::addColumn<QString>("line");
  const auto add = [](const char* list, int place, const char* members, const char* line) {
    QTest::addRow("%s %d %s", list, place, members) << list << place << QByteArray(members) << line;
  };
  const QString named = R"({"code": 9, "family": "public", "name": "New", %1})";
  const auto fresh = [&add, &named](const char* list, int place, const QString& members, const char* line) {
    add(list, place, qPrintable(named.arg(members)), line);
  };
  add("plans", 0, R"({"name": "a\nb"})", R"(Plan "a\u000ab", entry 1 of "plans": its name has line breaks)");
  add("plans", 0, R"({"name": 7})", R"("name" is no text)");
  add("plans", 0, R"({"pages": [{"split": 77}]})", "an unknown split 77");
  add("plans", 0, R"({"pages": 3})", "\"pages\" is no list");
  add("plans", 0, R"({"pages": [3]})", "its pages cannot be read");
  add("plans", 0, R"({"auto_run": true, "begin_time": ""})", "\"\" is not a time of day");
  add("plans", 0, R"({"end_time": "24:61"})", "\"24:61\" is not a time of day");
  add("plans", 0, R"({"group": 77})", "what it is in is left out or not in the file");
  add("plans", 0, R"({"family": "own", "owner": "gus", "group": 0})", "its owner \"gus\" is not there");
  add("plans", 0, R"({"family": "own"})", "own groups and plans have an owner");
  add("plans", 0, R"({"family": "received"})", "it is of another family or owner than what it is in");
  add("plans", 1, R"({"code": 100006})", "its code stands twice in the file");
  add("plans", 0, R"({"code": -3})", "\"code\" is no whole number");
  add("plans", 0, R"({"code": 1.5})", "\"code\" is no whole number");
  add("groups", 0, R"({"name": " "})", R"(Group " ", entry 1 of "groups": it has no name)");
  add("groups", 0, R"({"parent": 100002})", "or it is below itself");
  add("groups", 0, R"({"user_groups": ["Nurses"]})", "limited to user group \"Nurses\", which is not there");
  add("users", 0, R"({"rights": ["all"]})", "there is no right \"all\"");
  add("users", 6, R"({"name": "bob", "rights": []})", "the name stands twice");
  add("user_groups", 0, R"({"name": "A", "members": ["gus"]})", "there is no such user");
  add("user_groups", 0, R"({"name": "A,B"})", "comma");
  add("regions", 0, R"({"name": "a/b"})", "slash");
  add("cameras", 0, R"({"streams": [{"type": 0, "url": "rtsp://u:geheim@cam"}]})", "an address has a user in it");
  add("cameras", 0, R"({"streams": [{"type": 0, "url": "http://cam"}]})", "rtsp://");
  add("cameras", 0, R"({"streams": [{"type": 0, "url": ""}, {"type": 0, "url": ""}]})", "stream 0, or not twice");
  add("cameras", 0, R"({"presets": [{"no": 70000, "name": "x"}]})", "preset 70000");
  add("cameras", 0, R"({"region": 9})", "what it is in is left out or not in the file");
  fresh("plans", 5, R"("pages": [], "code": 100001)", "its code stands twice in the file");
  fresh("groups", 5, R"("parent": 100003)", "it is of another family or owner");
  add("plans", 0, QJsonDocument(QJsonObject{{"pages", Pages(33)}}).toJson(QJsonDocument::Compact).constData(),
      "it has 132 filled windows, and a plan has 128 at most");
}

// One entry that cannot be, what hangs on it, and nothing else.
void StoreMovingTest::LeavesOut() {
  QFETCH(QString, list);
  QFETCH(int, place);
  QFETCH(QByteArray, members);
  QFETCH(QString, line);
  const QJsonObject given = QJsonDocument::fromJson(members).object();
  QVERIFY(!given.isEmpty());
  const QJsonObject file = With(Exported(*fixture_), qPrintable(list), place, [&given](QJsonObject* entry) {
    for (auto member = given.begin(); member != given.end(); ++member) {
      entry->insert(member.key(), member.value());
    }
  });
  CStoreFixture other;
  other.options.first_content = TarnHost::MakeEmptySite;
  QCOMPARE(other.OpeningError(), QString());
  for (const CStoreFixture* store : {fixture_.get(), &other}) {
    const Answer answer = ImportText(*store, QJsonDocument(file).toJson());
    QVERIFY2(answer.done, qPrintable(answer.error));
    const QString left_out = answer.Lines("Left out").join('\n');
    QVERIFY2(left_out.contains(line) && !left_out.contains("geheim"), qPrintable(left_out));
    QVERIFY(!answer.moved.is_whole);
    QVERIFY2(Findings(*store).filter("which is not there, in window").size() == Findings(*store).size(),
             qPrintable(Findings(*store).join('\n')));
  }
  QVERIFY(CClient(&other, "operator").Plans("-1").contains("Top@-1"));
}

void StoreMovingTest::TakesNoFileThatIsNotWhole_data() {
  QTest::addColumn<QByteArray>("find");
  QTest::addColumn<QByteArray>("put");
  QTest::addColumn<QString>("line");
  const auto add = [](const char* find, const char* put, const char* line) {
    QTest::addRow("%s > %s", find, put) << QByteArray(find) << QByteArray(put) << line;
  };
  add("\"version\": 1", "\"version\": 2", "was made by a newer version (2; this program knows 1)");
  add("\"version\": 1", "\"version\": \"x\"", "is no export of a site");
  add("tarn-site", "another", "is no export of a site");
  add("\"plans\": [", "\"plans\": [,", "a value is missing");
  add("\"family\":\"own\"", "\"family\":own", "line 2");
  add("]\n}\n", "]\n}\n}", "something stands behind the end");
  add("]\n}\n", "]\n", "the file ends too soon; it was cut");
  add("{\n\"format\"", "[{\n\"format\"", "byte 0: '{' is missing");
  add("{\n\"format\"", "{\nformat", "a name in quotes is missing");
}

void StoreMovingTest::TakesNoFileThatIsNotWhole() {
  QFETCH(QByteArray, find);
  QFETCH(QByteArray, put);
  QFETCH(QString, line);
  const QString before = Everything(*fixture_);
  QFile file(Path("exported.json"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QByteArray text = file.readAll();
  QVERIFY(text.contains(find));
  const auto refuses = [this, &before](const QByteArray& bytes, const QString& why) {
    const Answer answer = ImportText(*fixture_, bytes);
    QVERIFY(!answer.done);
    QVERIFY2(answer.error.contains(why) && !answer.error.contains('\n'), qPrintable(answer.error));
    QCOMPARE(Everything(*fixture_), before);
  };
  refuses(QByteArray(text).replace(text.indexOf(find), find.size(), put), line);
  refuses(text.left(text.size() / 2), QString("byte %1: the file ends too soon; it was cut.").arg(text.size() / 2));
  refuses({}, "is empty");
  refuses("\"" + QByteArray(17 * 1024 * 1024, 'x') + "\"", "'{' is missing");
  refuses("{\"x\": \"" + QByteArray(17 * 1024 * 1024, 'x') + "\"}", "an entry has more than 16 MB");
  QFile large(Path("large.json"));
  QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(600LL * 1024 * 1024));
  const Answer answer = Import(*fixture_, large.fileName());
  QVERIFY2(answer.error.contains("has 600 MB; a site's file has 512 MB at most"), qPrintable(answer.error));
}

void StoreMovingTest::HasNoPasswordsInIt() {
  fixture_->RunPastTheStore("INSERT INTO user_right (user_id, code) VALUES (1, 8)");
  TarnHost::CameraChanges changes;
  TarnHost::CameraChangesMade made;
  std::string error;
  changes.cameras.resize(1);
  changes.cameras[0].index_code = "1001";
  changes.cameras[0].streams = {{0, "rtsp://ann:geheim@cam/1"}, {1, "rtsp://cam/?password=geheim"}};
  changes.cameras[0].device_url = "http://dev/?pwd=geheim";
  QVERIFY2(ann_->ChangeCameras(changes, made, &error), error.c_str());
  const Answer answer = Export(*fixture_, Path("site.json"));
  QCOMPARE(answer.moved.lines, QStringList{"Left out: Camera \"Lane camera\" (1001): an address of it, since a password"
                                           " may stand in it"});
  QFile file(Path("site.json"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  QVERIFY(text.contains("rtsp://cam/1") && text.contains("\"user\":\"ann\"") && !text.contains("geheim"));
  QVERIFY(!(file.permissions() & (QFile::ReadGroup | QFile::ReadOther)));
  QVERIFY(Export(*fixture_, Path("site.json")).error.contains("exists already"));
  QVERIFY(Export(*fixture_, "/proc/none/site.json").error.contains("cannot be written"));
  // At home they stay; elsewhere the camera comes without.
  changes.cameras[0].streams = {{0, "rtsp://cam/elsewhere"}};
  changes.cameras[0].device_url.reset();
  QVERIFY(ann_->ChangeCameras(changes, made, &error));
  QCOMPARE(Import(*fixture_, Path("site.json")).moved.lines,
           QStringList{"Changed: Camera \"Lane camera\" (1001): addresses"});
  TarnHost::CameraAccessList list;
  QVERIFY(ann_->GetCameraAccess({"1001"}, list, &error));
  QVERIFY(list.cameras[0].secret == CSecret("geheim"));
  QCOMPARE(list.cameras[0].streams[0].url, std::string("rtsp://cam/1"));
  QCOMPARE(list.cameras[0].streams[1].url, std::string("rtsp://cam/?password=geheim"));
  QCOMPARE(list.cameras[0].device_url, std::string("http://dev/?pwd=geheim"));
  CStoreFixture other;
  other.options.first_content = TarnHost::MakeEmptySite;
  QCOMPARE(other.OpeningError(), QString());
  QVERIFY(
      Import(other, Path("site.json"))
          .moved.lines.contains("Taken: Camera \"Lane camera\" (1001), without an address that the file withholds"));
}

void StoreMovingTest::ChangesNothingWhenItFails() {
  CStoreFixture other;
  other.options.first_content = TarnHost::MakeEmptySite;
  QCOMPARE(other.OpeningError(), QString());
  Exported(*fixture_);
  other.RunPastTheStore("CREATE TABLE other_content (code INTEGER)");
  other.RunPastTheStore("ALTER TABLE plan_content RENAME TO hidden");
  other.RunPastTheStore("CREATE VIEW plan_content AS SELECT * FROM hidden");
  other.RunPastTheStore("ALTER TABLE group_audience RENAME TO nowhere");
  const Answer answer = Import(other, Path("exported.json"));
  QVERIFY(!answer.done && !answer.error.contains('\n'));
  for (const char* table : {"plan", "plan_group", "camera", "region"}) {
    QCOMPARE(other.ReadPastTheStore(QString("SELECT count(*) FROM %1").arg(table)), QString("0"));
  }
  QCOMPARE(other.ReadPastTheStore("SELECT count(*) FROM app_user"), QString("1"));
}

// A file of a time when no one had that right takes it from no one.
void StoreMovingTest::KeepsTheLastAdministrator() {
  Exported(*fixture_);
  fixture_->RunPastTheStore("INSERT INTO user_right VALUES (1, 8)");
  const Answer answer = Import(*fixture_, Path("exported.json"));
  QVERIFY2(answer.error.contains("The last user who may configure the site"), qPrintable(answer.error));
  QCOMPARE(fixture_->ReadPastTheStore("SELECT count(*) FROM user_right WHERE code = 8"), QString("1"));
  fixture_->RunPastTheStore("INSERT INTO user_right VALUES (2, 8)");
  const QJsonObject file = Exported(*fixture_);
  QVERIFY(ImportText(*fixture_, QJsonDocument(file).toJson()).done);
}

// To a user's own role a server shows some of the rows: what is made of those looks whole and is not.
void StoreMovingTest::TakesWhoSeesAll() {
  if (!CStoreFixture::OnPostgres()) {
    QSKIP("only a server keeps rights itself");
  }
  fixture_->MakeRoles();
  Exported(*fixture_);
  const QString url = fixture_->UrlOf("ann");
  const auto refused = [](bool done, const QString& error) {
    return !done && error.startsWith("Only the account that owns the tables");
  };
  QStringList findings;
  QString summary, error;
  SiteMoving::Moved moved;
  QVERIFY2(refused(StoreCare::Check(url, &findings, &summary, &error), error), qPrintable(error));
  QVERIFY2(refused(StoreCare::BackUp(url, Path("copy.db"), &error), error), qPrintable(error));
  QVERIFY2(refused(SiteMoving::Export(url, Path("site.json"), &moved, &error), error), qPrintable(error));
  QVERIFY2(refused(SiteMoving::Import(url, Path("exported.json"), false, &moved, &error), error), qPrintable(error));
  QVERIFY(!QFile::exists(Path("copy.db")) && !QFile::exists(Path("site.json")));
  QVERIFY(Import(*fixture_, Path("exported.json")).moved.summary.startsWith("Taken: 0, changed: 0"));
  // Who comes with a file gets a role as any other new user.
  const CDirectAccess server(CStoreFixture::SuperuserUrl());
  for (const char* role : {"newcomer", "super"}) {
    fixture_->RunPastTheStore(QString("INSERT INTO app_user VALUES (%1, '%2', '')").arg(80 + role[0]).arg(role));
  }
  Exported(*fixture_);
  server.Run("DROP ROLE IF EXISTS newcomer");
  fixture_->RunPastTheStore("DELETE FROM app_user WHERE id > 80");
  const Answer answer = Import(*fixture_, Path("exported.json"));
  QVERIFY2(answer.done, qPrintable(answer.error));
  const QStringList remarks = answer.moved.lines.filter("Remark: ");
  QVERIFY2(remarks.size() == 2 && remarks[0].contains("\"newcomer\" of the server is new") &&
               remarks[1].contains("\"super\" of the server is still to be made"),
           qPrintable(answer.moved.lines.join('\n')));
  QCOMPARE(CDirectAccess(fixture_->UrlOf("newcomer")).Run("SELECT tarn_user_name()"), QString("newcomer"));
}

QTEST_GUILESS_MAIN(StoreMovingTest)
#include "store_moving_test.moc"
