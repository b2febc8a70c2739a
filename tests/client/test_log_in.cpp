#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

#include "MarUIControl/line_edit.h"
#include "log_in/caps_lock.h"
#include "log_in/last_name.h"
#include "log_in/lock_filter.h"
#include "log_in/log_in_dialog.h"
#include "log_in/log_in_pool.h"
#include "log_in/way_in.h"

using namespace TarnClient;
using TarnHost::LogInAnswer;
using TarnHost::LogInOutcome;
using TarnHost::LogInRequest;

Q_DECLARE_METATYPE(TarnClient::WayIn)

/// How somebody gets in, and what a locked desk lets through.
class LogInTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void cleanup() { dialog_.reset(); }
  void GoesStraightOrAsks_data();
  void GoesStraightOrAsks();
  void LetsThroughWhileLocked();
  void KnowsKeysApart_data();
  void KnowsKeysApart();
  void SeesCapsLock();
  void KeepsTheLastName();
  void LogsIn();
  void SaysWhatIsWrong();
  void SaysOfEachNameWhatIsWrong();
  void TriesAgainUntilTheStoreAnswers();
  void CancelsWhileItWaits();
  void LogsInByAClick();
  void IsSeenOnlyWhenItTakesAWhile();

 private:
  void Open(CLogInDialog::Setup setup) {
    setup.title = "Log in";
    setup.confirm_text = "Log in";
    setup.log_in = [this](const LogInRequest& request, const TarnHost::LogInSteps& steps) {
      asked_ << request.user + ":" + QString::fromStdString(request.password.Reveal());
      if (is_held_) {
        held_.acquire();
      }
      if (outcome_ == LogInOutcome::kDone && !steps.is_wanted()) {
        return LogInAnswer{LogInOutcome::kRefused};
      }
      return LogInAnswer{outcome_, 2, "no line"};
    };
    asked_.clear();
    is_held_ = false;
    dialog_ = std::make_unique<CLogInDialog>(std::move(setup), nullptr);
    dialog_->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog_.get()));
  }
  template <class Widget>
  Widget* Part(const char* name) const {
    return dialog_->findChild<Widget*>(name);
  }
  QLineEdit* Password() const { return Part<QLineEdit>("log_in_password"); }
  QString Fault() const { return Part<QLabel>("form_fault")->text(); }
  bool IsWaiting() const { return Part<QLabel>("log_in_course")->isVisible(); }

  std::unique_ptr<CLogInDialog> dialog_;
  QStringList asked_;
  std::atomic<LogInOutcome> outcome_{LogInOutcome::kDone};
  std::atomic<bool> is_held_{false};
  QSemaphore held_;
};

void LogInTest::GoesStraightOrAsks_data() {
  QTest::addColumn<bool>("forced");
  QTest::addColumn<bool>("named");
  QTest::addColumn<bool>("has_password");
  QTest::addColumn<bool>("given");
  QTest::addColumn<bool>("store_asks");
  QTest::addColumn<WayIn>("way");
  QTest::newRow("demo") << false << false << false << false << false << WayIn::Straight;
  QTest::newRow("forced on the demo") << true << false << false << false << false << WayIn::Ask;
  QTest::newRow("named without a password") << false << true << false << false << true << WayIn::Straight;
  QTest::newRow("named with one") << false << true << true << false << true << WayIn::Ask;
  QTest::newRow("named with one that is given") << false << true << true << true << true << WayIn::Straight;
  QTest::newRow("forced, though it is given") << true << true << true << true << true << WayIn::Ask;
  QTest::newRow("not named where others have one") << false << false << false << false << true << WayIn::Ask;
  QTest::newRow("not named, given") << false << false << true << true << true << WayIn::Ask;
}

void LogInTest::GoesStraightOrAsks() {
  QFETCH(bool, forced);
  QFETCH(bool, named);
  QFETCH(bool, has_password);
  QFETCH(bool, given);
  QFETCH(bool, store_asks);
  QFETCH(WayIn, way);
  StartSituation start{forced, named, has_password, given, store_asks, false};
  QCOMPARE(WayOf(start), way);
  start.is_unattended = true;
  QCOMPARE(WayOf(start), way == WayIn::Ask && !forced ? WayIn::Refuse : way);
}

// Each place by each input, in the order of their enumerations: click, drag, scroll, step, play, hold, focus, idle,
// other.
void LogInTest::LetsThroughWhileLocked() {
  const QMap<DeskPlace, QString> works{{DeskPlace::Rows, "x-xxx-x--"},      {DeskPlace::Tabs, "x--x--x--"},
                                       {DeskPlace::PageTurns, "x--xxxx--"}, {DeskPlace::Wall, "---x-xx--"},
                                       {DeskPlace::LockSign, "xxxxxxxxx"},  {DeskPlace::Elsewhere, "------x--"}};
  for (auto place = works.begin(); place != works.end(); ++place) {
    QString found;
    for (int input = 0; input <= int(DeskInput::Other); ++input) {
      found += WorksWhileLocked(place.key(), DeskInput(input)) ? 'x' : '-';
    }
    QCOMPARE(found, place.value());
  }
  QList<int> commands;
  for (int command = 0; command < kWindowCommands; ++command) {
    if (WorksWhileLocked(WindowCommand(command))) {
      commands << command;
    }
  }
  QCOMPARE(commands, (QList<int>{int(WindowCommand::Lock), int(WindowCommand::PlayAgain)}));
}

void LogInTest::KnowsKeysApart_data() {
  QTest::addColumn<int>("keys");
  QTest::addColumn<int>("input");
  QTest::newRow("page") << int(Qt::Key_PageDown) << int(DeskInput::StepKey);
  QTest::newRow("swap windows") << (int(Qt::CTRL) | Qt::Key_Right) << int(DeskInput::Other);
  QTest::newRow("keypad") << (int(Qt::KeypadModifier) | Qt::Key_Enter) << int(DeskInput::PlayKey);
  QTest::newRow("hold") << int(Qt::Key_Space) << int(DeskInput::HoldKey);
  QTest::newRow("back") << (int(Qt::SHIFT) | Qt::Key_Backtab) << int(DeskInput::FocusKey);
  QTest::newRow("next tab") << (int(Qt::CTRL) | Qt::Key_Tab) << int(DeskInput::Other);
  QTest::newRow("delete") << int(Qt::Key_Delete) << int(DeskInput::Other);
  QTest::newRow("stop") << int(Qt::Key_Escape) << int(DeskInput::Other);
  QTest::newRow("half of Shift+Tab") << (int(Qt::SHIFT) | Qt::Key_Shift) << int(DeskInput::IdleKey);
  QTest::newRow("Alt") << (int(Qt::ALT) | Qt::Key_Alt) << int(DeskInput::IdleKey);
  QTest::newRow("louder") << int(Qt::Key_VolumeUp) << int(DeskInput::IdleKey);
  QTest::newRow("letter") << int(Qt::Key_A) << int(DeskInput::Other);
}

void LogInTest::KnowsKeysApart() {
  QFETCH(int, keys);
  const auto modifiers = static_cast<Qt::KeyboardModifiers>(keys & Qt::KeyboardModifierMask);
  QTEST(int(CLockFilter::InputOf({QEvent::KeyPress, keys & ~int(Qt::KeyboardModifierMask), modifiers})), "input");
}

void LogInTest::SeesCapsLock() {
  const auto shown = [](const QString& text, Qt::KeyboardModifiers modifiers) {
    return CapsLock::ShownBy({QEvent::KeyPress, 0, modifiers, text});
  };
  QVERIFY(shown("A", Qt::NoModifier).value() && shown("a", Qt::ShiftModifier).value());
  QVERIFY(!shown("a", Qt::NoModifier).value() && !shown("A", Qt::ShiftModifier).value());
  QVERIFY(!shown("1", Qt::NoModifier) && !shown("\u5bc6", Qt::NoModifier) && !shown("", Qt::ShiftModifier));
  Open({});
  auto* sign = Part<QLabel>("log_in_caps_lock");
  QVERIFY(!sign->isVisible());
  QTest::keyClick(Password(), Qt::Key_A, Qt::NoModifier);
  QVERIFY(!sign->isVisible());
  QKeyEvent capital(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "A");
  QCoreApplication::sendEvent(Password(), &capital);
  QVERIFY(sign->isVisible());
}

void LogInTest::KeepsTheLastName() {
  const QTemporaryDir folder;
  const QString path = folder.filePath("settings.json");
  LastName(path, "postgresql://ann:secret@host/site").Keep("ann");
  QCOMPARE(LastName(path, "postgresql://ann:secret@host/site").Name(), QString("ann"));
  QCOMPARE(LastName(path, "sqlite:other").Name(), QString());
  LastName(path, "postgresql://ann:secret@host/site").Keep(QString());
  QCOMPARE(LastName(path, "postgresql://ann:secret@host/site").Name(), QString());
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly) && !file.readAll().contains("secret"));
  QVERIFY(!LastName(QString(), "sqlite:other").CanBeKept());
}

void LogInTest::LogsIn() {
  CLogInDialog::Setup setup;
  setup.may_remember = true;
  Open(setup);
  outcome_ = LogInOutcome::kDone;
  QSignalSpy done(dialog_.get(), &CLogInDialog::SignalLoggedIn);
  QTest::keyClick(dialog_.get(), Qt::Key_Return);
  QVERIFY(!Fault().isEmpty() && asked_.isEmpty());  // without a name there is nothing to ask
  QTest::keyClicks(Part<QLineEdit>("log_in_user"), "ann");
  Password()->setText("sch\u00f6n");
  QTest::keyClick(Password(), Qt::Key_Return);
  QTRY_VERIFY(!dialog_->isVisible());
  QCOMPARE(asked_, QStringList("ann:sch\u00f6n"));
  QCOMPARE(done.size(), 1);
  QCOMPARE(dialog_->result(), int(QDialog::Accepted));
  QVERIFY(dialog_->Remembers() && dialog_->User() == "ann" && Password()->text().isEmpty());
}

void LogInTest::SaysWhatIsWrong() {
  CLogInDialog::Setup setup;
  setup.user = "ann";
  Open(setup);
  auto* confirm = Part<QPushButton>("log_in_confirm_btn");
  for (const LogInOutcome outcome : {LogInOutcome::kWrongPassword, LogInOutcome::kUnknownUser}) {
    outcome_ = outcome;
    Password()->setText("secret");
    confirm->click();
    QTRY_VERIFY(!IsWaiting());
    QVERIFY(Fault().contains("name or the password") && !Fault().contains("secret"));
    QVERIFY(Password()->hasSelectedText());
  }
  outcome_ = LogInOutcome::kLocked;
  confirm->click();
  QTRY_VERIFY(Fault().contains("2"));
  QVERIFY(!confirm->isEnabled());
  Part<QLineEdit>("log_in_user")->setText("bob");  // only that name is locked
  QVERIFY(confirm->isEnabled() && Fault().isEmpty());
  Part<QLineEdit>("log_in_user")->setText("ann");
  QVERIFY(!confirm->isEnabled());
  QTRY_VERIFY(confirm->isEnabled() && Fault().isEmpty());
}

// What is said of one name outlasts the end of another one's lock.
void LogInTest::SaysOfEachNameWhatIsWrong() {
  CLogInDialog::Setup setup;
  setup.user = "ann";
  Open(setup);
  auto* confirm = Part<QPushButton>("log_in_confirm_btn");
  outcome_ = LogInOutcome::kLocked;
  confirm->click();
  QTRY_VERIFY(Fault().contains("ann"));
  Part<QLineEdit>("log_in_user")->setText("bob");
  outcome_ = LogInOutcome::kWrongPassword;
  confirm->click();
  QTRY_VERIFY(Fault().contains("name or the password"));
  const auto* second = dialog_->findChild<QTimer*>("log_in_second");
  QTRY_VERIFY(!second->isActive());
  QVERIFY(Fault().contains("name or the password"));
}

void LogInTest::TriesAgainUntilTheStoreAnswers() {
  CLogInDialog::Setup setup;
  setup.user = "ann";
  Open(setup);
  outcome_ = LogInOutcome::kUnavailable;
  Part<QPushButton>("log_in_confirm_btn")->click();
  QTRY_VERIFY(Part<QLabel>("log_in_course")->text().contains("does not answer"));
  outcome_ = LogInOutcome::kDone;
  QTRY_VERIFY(!dialog_->isVisible());
  QCOMPARE(asked_, QStringList({"ann:", "ann:"}));
}

void LogInTest::CancelsWhileItWaits() {
  CLogInDialog::Setup setup;
  setup.user = "ann";
  Open(setup);
  outcome_ = LogInOutcome::kDone;
  is_held_ = true;
  Part<QPushButton>("log_in_confirm_btn")->click();
  QVERIFY(IsWaiting() && !Password()->isEnabled());
  Part<QPushButton>("form_cancel_btn")->click();  // ends the wait
  QVERIFY(!IsWaiting() && Password()->isEnabled() && dialog_->isVisible());
  held_.release();
  QVERIFY(LogInPool().waitForDone());
  QCoreApplication::processEvents();
  QVERIFY(dialog_->isVisible());  // what was cancelled logs no one in
  Part<QPushButton>("form_cancel_btn")->click();
  QVERIFY(!dialog_->isVisible() && dialog_->result() == QDialog::Rejected);
}

void LogInTest::LogsInByAClick() {
  CLogInDialog::Setup setup;
  setup.without_password = QStringList{"operator", "guard"};
  Open(setup);
  outcome_ = LogInOutcome::kDone;
  auto* users = Part<QListWidget>("log_in_users");
  QTRY_VERIFY(users->hasFocus());
  QTest::keyClick(users, Qt::Key_Down);
  QTest::keyClick(users, Qt::Key_Return);
  QTRY_VERIFY(!dialog_->isVisible());
  QCOMPARE(asked_, QStringList("guard:"));
}

void LogInTest::IsSeenOnlyWhenItTakesAWhile() {
  const LogInRequest request{"ann", TarnHost::CSecret("secret")};
  for (const LogInOutcome outcome : {LogInOutcome::kDone, LogInOutcome::kWrongPassword}) {
    Open({});
    dialog_->hide();
    outcome_ = outcome;
    QSignalSpy finished(dialog_.get(), &QDialog::finished);
    dialog_->Begin(request);
    QVERIFY(!dialog_->isVisible());
    if (outcome == LogInOutcome::kDone) {
      QTRY_COMPARE(finished.size(), 1);
      QVERIFY(!dialog_->isVisible());
    } else {
      QTRY_VERIFY(dialog_->isVisible() && !Fault().isEmpty());
    }
    QCOMPARE(asked_, QStringList("ann:secret"));
  }
}

QTEST_MAIN(LogInTest)
#include "test_log_in.moc"
