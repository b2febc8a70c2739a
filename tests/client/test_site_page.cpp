#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSemaphore>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTreeView>
#include <QtTest>

#include "MarUIControl/line_edit.h"
#include "MarUIControl/switch_control.h"
#include "TarnHost/modal_answer.h"
#include "TarnUIDataController/message_tip_manager.h"
#include "host_calls/call_pool.h"
#include "plan_test.h"
#include "settings/settings_dialog.h"
#include "settings/user_settings.h"
#include "site/camera_trials.h"
#include "site/site_page.h"
#include "standard_view_controller.h"
#include "wall/window_truth.h"

using namespace TarnClient;

namespace {

/// "House" with "Hall" in it and three cameras.
TarnHost::PlanSite Site() {
  TarnHost::PlanSite site = TarnTest::SmallSite();
  site.regions = {{"House", -1}, {"Hall", 0}};
  site.cameras = {{"Door", 1, true, {}, {0}}, {"Roof", 0, true, {}, {0}}, {"Gate", -1, true, {}, {0}}};
  return site;
}

/// Says of its pictures what the test wants.
class CTriedSource : public IPictureSource {
 public:
  explicit CTriedSource(const PictureStatus* status) : status_(status) {}
  void Start() override {}
  void Stop() override {}
  PictureStatus Status() const override { return *status_; }
  QImage LatestPicture(const QSize&) override { return {}; }
  qint64 LatestNumber() const override { return 0; }

 private:
  const PictureStatus* const status_;
};

}  // namespace

Q_DECLARE_METATYPE(TarnClient::PictureState)
Q_DECLARE_METATYPE(TarnClient::PictureLoss)

/// The page of the settings on which regions and cameras are kept.
class SitePageTest : public TarnTest::CPlanTest {
  Q_OBJECT
 private Q_SLOTS:
  void cleanup() {
    page_.reset();
    TarnHost::SetModalAnswer(nullptr);
    Shut();
  }
  void ShowsTheSite();
  void AddsACamera();
  void GoesThroughTheFormByTab();
  void ChangesOnlyWhatWasEntered();
  void TriesAnAddress();
  void TriesUntilSomethingIsKnown_data();
  void TriesUntilSomethingIsKnown();
  void KeepsWhatIsChosen();
  void RemovesAfterAQuestion();
  void ChangesNothingForTheNextUser();
  void ImportsAndExports();
  void SaysWhatIsWrong();
  void IsForWhoMayConfigure();

 private:
  void OpenPage(TryCamera try_camera = nullptr) {
    Open({}, true, Site);
    fixture_.Messages().Expect("propagateSizeHints");
    fixture_.Messages().Expect("raise()");
    page_ = std::make_unique<CSitePage>(std::move(try_camera));
    page_->resize(900, 600);
    page_->show();
    page_->activateWindow();
    QTRY_VERIFY(List()->hasFocus());
  }

  QTreeView* List() const { return page_->findChild<QTreeView*>("site_list"); }
  template <class Widget = QPushButton>
  Widget* Part(const char* name) const {
    return page_->findChild<Widget*>(name);
  }
  QStringList Rows(const QModelIndex& parent = {}) const {
    QStringList rows;
    for (int row = 0; row < List()->model()->rowCount(parent); ++row) {
      const QModelIndex index = List()->model()->index(row, 0, parent);
      rows << index.data().toString();
      for (const QString& below : Rows(index)) {
        rows << rows.last().section('/', 0, 0) + '/' + below;
      }
    }
    return rows;
  }
  void Choose(const QString& name) const {
    const auto found = List()->model()->match(List()->model()->index(0, 0), Qt::DisplayRole, name, 1,
                                              Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    List()->setCurrentIndex(found.first());
  }
  void Type(const char* field, const QString& text) const {
    auto* line = Part<QLineEdit>(field);
    line->setText(text);
    Q_EMIT line->editingFinished();
  }
  QString Fault() const { return Part<QLabel>("form_fault")->text(); }
  /// "url user password" of the camera's main stream.
  static std::shared_ptr<const SiteTable> SiteNow() {
    std::string error;
    return SiteTable::Read(&error);
  }
  QString Access(const char* name) {
    const auto site = SiteNow();
    for (const auto& camera : site->cameras) {
      if (camera.name == name) {
        const auto& access = site->access.at(camera.index_code);
        return QString::fromStdString(site->Address(camera.index_code, 0) + " " + access.user + " " +
                                      access.secret.Reveal());
      }
    }
    return QString();
  }

  std::unique_ptr<CSitePage> page_;
};

void SitePageTest::ShowsTheSite() {
  OpenPage();
  QCOMPARE(Rows(), QStringList({"House", "House/Hall", "House/Hall/Door", "House/Roof", "Gate"}));
  Part<QLineEdit>("site_filter")->setText("doo");
  QTRY_COMPARE(Rows(), QStringList({"House", "House/Hall", "House/Hall/Door"}));
  QVERIFY(List()->isExpanded(List()->model()->index(0, 0)));
  Part<QLineEdit>("site_filter")->setText("hall");
  QTRY_COMPARE(Rows(), QStringList({"House", "House/Hall", "House/Hall/Door"}));  // all that is in it
  Part<QLineEdit>("site_filter")->setText("none such");
  QTRY_VERIFY(Part<QLabel>("site_state")->isVisible());
  QVERIFY(!List()->isVisible());
  Part<QLineEdit>("site_filter")->clear();
  QTRY_COMPARE(Rows().size(), 5);
}

// As a camera's manual has the address, with user and password in it; what cannot be is said before anything is sent.
void SitePageTest::AddsACamera() {
  OpenPage();
  Choose("Hall");
  QTest::keyClick(List(), Qt::Key_Insert);
  QVERIFY(Part<QDialog>("camera_form"));
  auto* save = Part("camera_form_confirm_btn");
  save->click();
  QVERIFY(Fault().contains("name is empty"));
  Type("camera_name", "Lamp");
  Type("camera_main", "http://cam");
  save->click();
  QVERIFY(Fault().contains("rtsp://"));
  QCOMPARE(fixture_.Services().Count("ChangeCameras"), 0);
  Type("camera_main", "rtsp://ann:s3s%40me@cam/1");
  QCOMPARE(Part<QLineEdit>("camera_main")->text(), QString("rtsp://cam/1"));
  auto* password = Part<QLineEdit>("camera_password");
  QVERIFY(password->text() == "s3s@me" && password->echoMode() == QLineEdit::Password);
  Part("camera_reveal_btn")->click();
  QCOMPARE(password->echoMode(), QLineEdit::Normal);
  save->click();
  QTRY_VERIFY(!Part<QDialog>("camera_form"));
  QTRY_VERIFY(Rows().contains("House/Hall/Lamp"));
  QCOMPARE(Access("Lamp"), QString("rtsp://cam/1 ann s3s@me"));
  for (const QString& line : fixture_.Log().Lines()) {
    QVERIFY2(!line.contains("s3s"), qPrintable(line));
  }
}

void SitePageTest::GoesThroughTheFormByTab() {
  OpenPage([](const CameraTrial&, QObject*, const auto&) {});
  Choose("Door");
  QTest::keyClick(List(), Qt::Key_F2);
  auto* form = Part<QDialog>("camera_form");
  QVERIFY(QTest::qWaitForWindowActive(form));
  QStringList round;
  for (int step = 0; step < 12; ++step) {
    round << form->focusWidget()->objectName().remove("camera_");
    QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
  }
  QCOMPARE(round, QStringList({"name", "region", "main", "test_btn", "sub", "test_btn", "user", "password",
                               "reveal_btn", "device", "form_confirm_btn", "form_cancel_btn"}));
}

void SitePageTest::ChangesOnlyWhatWasEntered() {
  OpenPage();
  Choose("Door");
  QTest::keyClick(List(), Qt::Key_F2);
  TarnHost::CameraChanges elsewhere;
  elsewhere.cameras.resize(1);
  elsewhere.cameras[0].index_code = "1001";
  elsewhere.cameras[0].user = "bob";
  TarnHost::CameraChangesMade made;
  std::string error;
  QVERIFY(fixture_.Store().ChangeCameras(elsewhere, made, &error));
  Type("camera_main", "rtsp://cam/2");
  Type("camera_device", "http://eve:s3s@dev/onvif");
  QCOMPARE(Part<QLineEdit>("camera_device")->text(), QString("http://dev/onvif"));
  QVERIFY(Part<QLineEdit>("camera_user")->text() == "eve" && Part<QLineEdit>("camera_password")->text() == "s3s");
  Type("camera_user", "");
  Type("camera_password", "");
  fixture_.Services().Fail("ChangeCameras", "The disk is full.");
  Part("camera_form_confirm_btn")->click();
  QTRY_COMPARE(Fault(), QString("The disk is full."));
  QVERIFY(Part<QLineEdit>("camera_main")->isEnabled());
  fixture_.Services().Mend("ChangeCameras");
  Part("camera_form_confirm_btn")->click();
  QTRY_COMPARE(Access("Door"), QString("rtsp://cam/2 bob "));
  QTRY_VERIFY(!Part<QDialog>("camera_form"));
}

void SitePageTest::TriesAnAddress() {
  CameraTrial tried;
  std::function<void(const CameraTrialResult&)> answer;
  OpenPage([&](const CameraTrial& trial, QObject*, std::function<void(const CameraTrialResult&)> then) {
    tried = trial;
    answer = std::move(then);
  });
  Choose("Door");
  QTest::keyClick(List(), Qt::Key_Return);
  auto* test = Part("camera_test_btn");
  auto* result = Part<QLabel>("camera_main_result");
  test->click();
  QVERIFY(!answer && result->text().contains("no address"));
  Type("camera_main", "rtsp://cam:99999");
  test->click();
  QVERIFY(!answer && result->text().contains("port"));
  Type("camera_main", "rtsps://ann:x@cam/1");
  test->click();
  QVERIFY(answer && tried.url == "rtsps://cam/1" && tried.user == "ann" && tried.secret.Reveal() == "x");
  answer({true, "Live, 320x240"});
  QVERIFY(result->isVisible() && result->text() == "Live, 320x240");
  Type("camera_main", "rtsps://cam/2");
  QVERIFY(!result->isVisible());  // it was said of another address
  QTest::keyClick(Part<QDialog>("camera_form"), Qt::Key_Escape);
  QTRY_VERIFY(!Part<QDialog>("camera_form"));
  answer({true, "too late"});
}

void SitePageTest::TriesUntilSomethingIsKnown_data() {
  QTest::addColumn<PictureState>("state");
  QTest::addColumn<PictureLoss>("loss");
  QTest::addColumn<QString>("text");
  QTest::newRow("live") << PictureState::Live << PictureLoss::None << "Live, 320 x 240";
  QTest::newRow("wrong password") << PictureState::Lost << PictureLoss::WrongPassword
                                  << TextOf(PictureLoss::WrongPassword);
  QTest::newRow("nothing") << PictureState::Opening << PictureLoss::None << TextOf(PictureLoss::NoAnswer);
}

void SitePageTest::TriesUntilSomethingIsKnown() {
  QFETCH(PictureState, state);
  QFETCH(PictureLoss, loss);
  QFETCH(QString, text);
  Open();
  PictureStatus status;
  status.state = PictureState::Opening;
  CCameraTrials trials([&status](const CameraTrial&) { return std::make_unique<CTriedSource>(&status); });
  trials.SetPatience(500);
  QStringList said;
  QObject context;
  trials.Try({"rtsp://cam", "", {}, ""}, &context, [&said](const CameraTrialResult& result) {
    said << result.text;
    QCOMPARE(result.is_live, result.text.startsWith("Live"));
  });
  QVERIFY(said.isEmpty());
  status.state = state;
  status.loss = loss;
  status.size = QSize(320, 240);
  QTRY_COMPARE(said, QStringList{text});
  QTRY_VERIFY(context.children().isEmpty());  // the camera is let go of
}

// What another desk changes meanwhile takes no choice away and makes none.
void SitePageTest::KeepsWhatIsChosen() {
  OpenPage();
  const auto elsewhere = [this](const TarnHost::CameraChanges& changes) {
    TarnHost::CameraChangesMade made;
    std::string error;
    return fixture_.Store().ChangeCameras(changes, made, &error);
  };
  const auto chosen = [this] {
    QStringList names;
    for (const QModelIndex& index : List()->selectionModel()->selectedRows()) {
      names << index.data().toString();
    }
    names.sort();
    return names;
  };
  QVERIFY(chosen().isEmpty());
  Choose("Gate");
  const QModelIndex door = List()->model()->match(List()->model()->index(0, 0), Qt::DisplayRole, "Door", 1,
                                                  Qt::MatchExactly | Qt::MatchRecursive)[0];
  List()->selectionModel()->select(door, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  TarnHost::CameraChanges changes;
  changes.cameras.resize(1);
  changes.cameras[0].name = "Another";
  QVERIFY(elsewhere(changes));
  QTRY_VERIFY(Rows().contains("Another"));
  QCOMPARE(chosen(), QStringList({"Door", "Gate"}));
  QCOMPARE(List()->currentIndex().data().toString(), QString("Gate"));

  Choose("Roof");
  TarnHost::CameraChanges removal;
  const auto site = SiteNow();
  for (const auto& camera : site->cameras) {
    if (camera.name == "Roof") {
      removal.removed_cameras.push_back(camera.index_code);
    }
  }
  QVERIFY(elsewhere(removal));
  QTRY_VERIFY(!Rows().contains("House/Roof"));
  QVERIFY(chosen().isEmpty());
  QCOMPARE(List()->currentIndex().data().toString(), QString("Hall"));
  QTest::keyClick(List(), Qt::Key_Delete);
  TarnTest::CPlanFixture::Drain();
  QCOMPARE(fixture_.Services().Count("GetPlansShowing"), 0);
}

void SitePageTest::RemovesAfterAQuestion() {
  OpenPage();
  QStringList asked;
  int result = 0;
  TarnHost::SetModalAnswer([&](const TarnHost::ModalQuestion& question) {
    asked << question.text;
    return result;
  });
  Choose("House");
  QTest::keyClick(List(), Qt::Key_Delete);
  QTest::keyClick(List(), Qt::Key_Delete);
  QTRY_COMPARE(asked.size(), 1);
  QVERIFY2(asked[0].contains("\"House\" with 2 camera(s)") && asked[0].contains("cannot be undone"),
           qPrintable(asked[0]));
  TarnTest::CPlanFixture::Drain();
  QCOMPARE(asked.size(), 1);
  QCOMPARE(Rows().size(), 5);
  result = 1;
  QTest::keyClick(List(), Qt::Key_Delete);
  QTRY_COMPARE(Rows(), QStringList{"Gate"});
}

// What waits while the service is busy was confirmed by one user and must not be done by the next.
void SitePageTest::ChangesNothingForTheNextUser() {
  OpenPage();
  Choose("Door");
  QTest::keyClick(List(), Qt::Key_F2);
  Type("camera_main", "rtsp://cam/2");
  QThreadPool& pool = HostCalls::CallPool();
  QVERIFY(pool.waitForDone(5000));
  const int threads = pool.maxThreadCount();
  pool.setMaxThreadCount(1);
  QSemaphore held, released;
  pool.start([&] {
    held.release();
    released.acquire();
  });
  held.acquire();
  Part("camera_form_confirm_btn")->click();
  QString error;
  const bool switched = fixture_.Store().LogIn({"viewer"}).IsDone();
  released.release();
  TarnTest::CPlanFixture::Drain();
  pool.setMaxThreadCount(threads);
  QVERIFY2(switched, qPrintable(error));
  QTRY_VERIFY2(Fault().contains("user was switched"), qPrintable(Fault()));
  QCOMPARE(fixture_.Services().Count("ChangeCameras"), 0);
}

void SitePageTest::ImportsAndExports() {
  OpenPage();
  const QTemporaryDir folder;
  QString file = folder.filePath("in.csv");
  page_->SetChooseFile([&file](QWidget*, bool) { return file; });
  QFile in(file);
  QVERIFY(in.open(QIODevice::WriteOnly));
  in.write("name,main,region\nDoor,rtsp://u:secret1@cam/1,House/Hall\nNew,rtsp://cam/2,Yard\n,rtsp://cam/3,\n");
  in.close();
  Part("site_import_btn")->click();
  QTRY_VERIFY(Part<QDialog>("import_form"));
  QStringList notes;
  for (const QLabel* note : Part<QDialog>("import_form")->findChildren<QLabel*>()) {
    notes << note->text();
  }
  QVERIFY2(notes.contains("Cameras in it: Door, New"), qPrintable(notes.join('\n')));
  QCOMPARE(Part<QLabel>("import_counts")->text().split('\n'),
           QStringList({"New cameras: 1", "New regions: 1", "Changed: 1", "As they are already: 0", "Left out: 1"}));
  QCOMPARE(Part<QListWidget>("import_left_out")->item(0)->text(), QString("Line 4: The name is empty."));
  QCOMPARE(fixture_.Services().Count("ChangeCameras"), 0);  // nothing before it is confirmed
  Part("import_form_confirm_btn")->click();
  QTRY_VERIFY(Rows().contains("Yard/New"));
  QCOMPARE(Access("Door"), QString("rtsp://cam/1 u secret1"));

  for (const bool with_passwords : {false, true}) {
    file = folder.filePath(with_passwords ? "with.csv" : "without.csv");
    QTRY_VERIFY(!Part<QDialog>("export_form"));
    Part("site_export_btn")->click();
    auto* passwords = Part<MarUIControl::CSwitchControl>("export_passwords");
    QVERIFY(!passwords->isToggled());
    passwords->setToggle(with_passwords);
    Part("export_form_confirm_btn")->click();
    QTRY_VERIFY(QFile::exists(file));
    QFile out(file);
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray text = out.readAll();
    QVERIFY(text.contains("Door,House/Hall,rtsp://cam/1,,u"));
    QCOMPARE(text.contains("secret1"), with_passwords);
    QVERIFY(!with_passwords || !(out.permissions() & (QFile::ReadOther | QFile::ReadGroup)));
  }
  tarn_ui_data_controller::CMessageTipManager::Instance().TakeAway();
}

void SitePageTest::SaysWhatIsWrong() {
  OpenPage();
  const QTemporaryDir folder;
  QString file = folder.filePath("none.csv");
  page_->SetChooseFile([&file](QWidget*, bool) { return file; });
  QSignalSpy tips(&tarn_ui_data_controller::CMessageTipManager::Instance(),
                  &tarn_ui_data_controller::CMessageTipManager::SignalTipAsked);
  Part("site_import_btn")->click();
  QTRY_COMPARE(tips.size(), 1);
  QVERIFY(tips[0][0].toString().contains("cannot be read"));
  file = "/proc/none/out.csv";
  Part("site_export_btn")->click();
  Part("export_form_confirm_btn")->click();
  QTRY_COMPARE(tips.size(), 2);
  QVERIFY(tips[1][0].toString().contains("cannot be written"));
  tarn_ui_data_controller::CMessageTipManager::Instance().TakeAway();
  fixture_.Services().Fail("GetCameraTree", "The service does not answer");
  TarnHost::CameraChanges changes;
  changes.cameras.resize(1);
  changes.cameras[0].name = "Another";
  TarnHost::CameraChangesMade made;
  std::string error;
  QVERIFY(fixture_.Store().ChangeCameras(changes, made, &error));
  auto* summary = page_->findChild<QLabel*>("settings_note");
  QTRY_VERIFY2(summary->text().contains("The service does not answer"), qPrintable(summary->text()));
  CSitePage page(nullptr);
  page.show();
  auto* state = page.findChild<QLabel*>("site_state");
  QTRY_VERIFY(state->text().contains("The service does not answer"));
  QVERIFY(!page.findChild<QPushButton*>("site_add_camera_btn")->isEnabled());
  fixture_.Services().Mend("GetCameraTree");
  QTRY_VERIFY(Rows().contains("Another"));  // by itself
  QVERIFY(!summary->text().contains('\n'));
}

void SitePageTest::IsForWhoMayConfigure() {
  OpenPage();
  const auto cameras_of = [this](const QString& user, const std::function<void(QTabWidget*)>& check) {
    QVERIFY(fixture_.Store().LogIn({user}).IsDone());
    CUserSettings settings{QString()};
    TarnPlanView::CStandardViewController controller(fixture_.Public());
    CSettingsDialog dialog(&controller, &settings, nullptr);
    dialog.show();
    dialog.OpenCameras();
    check(dialog.findChild<QTabWidget*>("settings_pages"));
  };
  cameras_of("operator", [](QTabWidget* pages) {
    QCOMPARE(pages->currentIndex(), 1);
    QTRY_VERIFY(pages->findChild<QTreeView*>("site_list")->isVisible());
  });
  cameras_of("viewer", [](QTabWidget* pages) {
    QVERIFY(!pages->isTabEnabled(1) && pages->tabToolTip(1).contains("right"));
    QCOMPARE(pages->currentIndex(), 0);
    QVERIFY(!pages->findChild<CSitePage*>());
  });
}

QTEST_MAIN(SitePageTest)
#include "test_site_page.moc"
