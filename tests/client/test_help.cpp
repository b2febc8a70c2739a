#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include "MarUIControl/modal_tip_dialog.h"
#include "client_desk.h"
#include "help/about_dialog.h"
#include "help/about_text.h"
#include "help/help_desk.h"
#include "messages/change_texts.h"
#include "plugin_version.h"
#include "save_plan_as_dlg.h"
#include "view_extern_widget.h"
#include "window/main_menu.h"
#include "window/window_actions.h"

using TarnClient::WindowCommand;

class HelpTest : public TarnTest::CClientDesk {
  Q_OBJECT

 private Q_SLOTS:
  void ListsEveryKeyThatIsThere();
  void FiltersTheList();
  void ClosesAMenuThatIsInTheWay();
  void OpensOverAModalDialog();
  void LeavesAPopUpItsActivation();
  void MenuHoldsAllCommandsWithTheirKeys();
  void AltByItselfOpensTheMenu();
  void KeysSayWhyTheirCommandIsOff();
  void AboutTellsVersionsAndNoSecrets();
  void TipsNameWhatWasChanged();

 private:
  QDialog* List() const { return window_->Help().Window(); }
  static QStringList TextsBelow(const QAbstractItemModel* model, int column, const QModelIndex& parent = {});
  QStringList ListedKeys() const {
    return TextsBelow(List()->findChild<QTreeView*>()->model(), 1).join(", ").split(", ", Qt::SkipEmptyParts);
  }
  QMenu* Menu() const { return window_->findChild<QMenu*>("main_menu"); }
};

QStringList HelpTest::TextsBelow(const QAbstractItemModel* model, int column, const QModelIndex& parent) {
  QStringList texts;
  for (int row = 0; row < model->rowCount(parent); ++row) {
    texts << model->index(row, column, parent).data().toString();
    texts += TextsBelow(model, column, model->index(row, 0, parent));
  }
  return texts;
}

// A new key goes into the list as well: all actions and shortcuts of the living windows are asked.
void HelpTest::ListsEveryKeyThatIsThere() {
  Open();
  Tree()->setCurrentIndex(Row("Public A plan 2"));
  window_->Family(0).Panel()->EditPlanByIndex(Row("Public A plan 2"));
  QTRY_VERIFY(window_->Family(0).Panel()->IsEditorOpen());
  window_->Help().Open();
  QVERIFY(List());
  QStringList listed = ListedKeys();
  int found = 0;
  const auto check = [&](const QKeySequence& keys, const QObject* owner) {
    if (!keys.isEmpty()) {
      ++found;
      const QString text = keys.toString(QKeySequence::NativeText);
      QVERIFY2(listed.contains(text), qPrintable(QString("%1 of %2").arg(text, owner->objectName())));
    }
  };
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->window() == List()) {
      continue;
    }
    for (const QAction* action :
         widget->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly) + widget->actions()) {
      for (const QKeySequence& keys : action->shortcuts()) {
        check(keys, widget);
      }
    }
    for (const QShortcut* shortcut : widget->findChildren<QShortcut*>(QString(), Qt::FindDirectChildrenOnly)) {
      check(shortcut->key(), widget);
    }
  }
  for (const QAction* action : window_->Actions().All()) {
    for (const QKeySequence& keys : action->shortcuts()) {
      check(keys, window_.get());
    }
  }
  QVERIFY2(found > 20, qPrintable(QString::number(found)));
}

void HelpTest::FiltersTheList() {
  Open();
  window_->activateWindow();
  QTest::keyClick(window_.get(), Qt::Key_F1);
  QTRY_VERIFY(List());
  const int all = ListedKeys().size();
  auto* words = List()->findChild<QLineEdit*>("help_filter");
  auto* list = List()->findChild<QTreeView*>("help_list");
  words->setText("CTRL+SHIFT+s");
  QCOMPARE(ListedKeys(), QStringList("Ctrl+Shift+S"));
  QVERIFY(list->isExpanded(list->model()->index(0, 0)));
  words->setText("window settings");  // a word of the group, one of the command
  QCOMPARE(ListedKeys(), QStringList("Ctrl+,"));
  words->setText("no such thing");
  QVERIFY(list->isHidden() && List()->findChild<QWidget*>("help_empty")->isVisible());
  words->clear();
  QCOMPARE(ListedKeys().size(), all);
  QTest::keyClick(words, Qt::Key_PageDown);
  QVERIFY(list->currentIndex().parent().row() > 0 || list->currentIndex().row() > 5);
  QTest::keyClick(List(), Qt::Key_Escape);
  QTRY_VERIFY(!List());
}

void HelpTest::ClosesAMenuThatIsInTheWay() {
  Open();
  QTest::keyClick(window_.get(), Qt::Key_F10);
  QTRY_VERIFY(Menu()->isVisible());
  QTest::keyClick(Menu(), Qt::Key_F1);
  QTRY_VERIFY(List() && List()->isVisible());
  QVERIFY(!Menu()->isVisible());
}

void HelpTest::OpensOverAModalDialog() {
  Open();
  MarUIControl::CModalTipDialog question(window_.get());
  question.SetContent("Really?");
  question.open();
  QVERIFY(QTest::qWaitForWindowExposed(&question));
  question.activateWindow();
  QTRY_VERIFY(question.isActiveWindow());
  QTest::keyClick(&question, Qt::Key_F1);
  QTRY_VERIFY(List() && List()->isActiveWindow());
  QVERIFY(question.isAncestorOf(List()) || List()->parentWidget() == &question);  // else it would be blocked
  QTest::mouseClick(List()->findChild<QLineEdit*>("help_filter"), Qt::LeftButton);
  QTest::keyClicks(QApplication::focusWidget(), "save");
  QCOMPARE(List()->findChild<QLineEdit*>("help_filter")->text(), QString("save"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTRY_VERIFY(!List());
  QVERIFY(question.isVisible());
}

// The box to name a new plan closes when it loses the activation: help must not take what was typed.
void HelpTest::LeavesAPopUpItsActivation() {
  Open();
  Play("Public A plan 2");
  window_->SaveAs();
  auto* box = window_->findChild<TarnPlanView::CSavePlanAsDlg*>();
  QVERIFY(box && QTest::qWaitForWindowExposed(box));
  QCursor::setPos(box->geometry().center());  // where some platforms activate what is shown all the same, it stays
  box->activateWindow();
  QTRY_VERIFY(box->isActiveWindow());
  QTest::keyClick(box, Qt::Key_F1);
  QTRY_VERIFY(List() && List()->isVisible());
  QVERIFY(List()->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  QVERIFY(box->isVisible());
  box->activateWindow();
  QTRY_VERIFY(box->isActiveWindow());
  QTest::keyClick(box, Qt::Key_Escape);
  QTRY_VERIFY(!List());
  QVERIFY(box->isVisible());
  box->close();
}

void HelpTest::MenuHoldsAllCommandsWithTheirKeys() {
  Open();
  Play("Public A plan 2");
  Tree()->setCurrentIndex(Row("Public A plan 2"));
  QTest::keyClick(window_.get(), Qt::Key_F10);
  QTRY_VERIFY(Menu()->isVisible());
  const QList<QAction*> entries = Menu()->actions();
  for (QAction* action : window_->Actions().All()) {
    const bool opens_menu = action == window_->Actions().Of(WindowCommand::Menu) ||
                            action == window_->Actions().Of(WindowCommand::WaysToSave);
    QVERIFY2(opens_menu || !action->isVisible() || entries.contains(action), qPrintable(action->text()));
  }
  QMap<QString, QAction*> by_key;
  for (QAction* entry : entries) {
    by_key.insert(entry->shortcut().toString(), entry);
  }
  for (const char* key :
       {"Ctrl+N", "Ctrl+Shift+N", "F2", "Del", "Ctrl+F", "Esc", "Ctrl+S", "Ctrl+D", "Ctrl+Shift+M", "Shift+F2"}) {
    QVERIFY2(by_key.contains(key) && by_key[key]->isEnabled(), key);
  }
  const auto shares = [](const QAction* entry) { return entry->text() == "Share" && entry->isEnabled(); };
  QVERIFY(std::any_of(entries.begin(), entries.end(), shares));
  QVERIFY(Menu()->activeAction());
  by_key["Esc"]->trigger();
  Menu()->close();
  QVERIFY(!Wall().IsPlaying());
  QTest::mouseClick(window_->findChild<QToolButton*>("menu_btn"), Qt::LeftButton);
  QTRY_VERIFY(Menu()->isVisible());
  QVERIFY(Menu()->isVisible() && !Menu()->actions().contains(by_key["Esc"]));
  Menu()->close();
}

void HelpTest::AltByItselfOpensTheMenu() {
  Open();
  window_->activateWindow();
  QTRY_VERIFY(window_->isActiveWindow());
  QTest::keyPress(window_.get(), Qt::Key_Alt);
  QTest::keyPress(window_.get(), Qt::Key_X, Qt::AltModifier);
  QTest::keyRelease(window_.get(), Qt::Key_X, Qt::AltModifier);
  QTest::keyRelease(window_.get(), Qt::Key_Alt, Qt::AltModifier);
  QVERIFY(!Menu()->isVisible());
  QTest::keyPress(window_.get(), Qt::Key_Alt);
  QTest::keyRelease(window_.get(), Qt::Key_Alt, Qt::AltModifier);
  QTRY_VERIFY(Menu()->isVisible());
  Menu()->close();
}

void HelpTest::KeysSayWhyTheirCommandIsOff() {
  Open();
  QAction* save_as = window_->Actions().Of(WindowCommand::SaveAs);
  QVERIFY(!save_as->isEnabled() && save_as->toolTip().contains("Ctrl+Shift+S"));
  QVERIFY2(save_as->toolTip().contains("\nthe live view is empty"), qPrintable(save_as->toolTip()));
  window_->activateWindow();
  QTRY_VERIFY(window_->isActiveWindow());
  QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  QTRY_VERIFY2(Tip().contains("the live view is empty"), qPrintable(Tip()));
  Play("Public A plan 2");
  QVERIFY(save_as->isEnabled() && !save_as->toolTip().contains('\n'));
}

void HelpTest::AboutTellsVersionsAndNoSecrets() {
  const auto facts = TarnClient::FactsOf("postgresql://guard:s3cret@desk:5432/plans?sslmode=require");
  QString all = facts.engine + facts.address;
  for (const auto& [name, value] : TarnClient::AboutLines(facts)) {
    QVERIFY(!value.isEmpty());
    all += name + value;
  }
  QVERIFY2(!all.contains("s3cret") && all.contains("desk") && all.contains("PostgreSQL"), qPrintable(all));
  QVERIFY(all.contains(qVersion()) && all.contains(QT_VERSION_STR) && facts.layout_version > 1);
  QVERIFY(all.contains(QString("layout %1").arg(facts.layout_version)));
  QVERIFY(all.contains(
      QString("%1, interface %2").arg(TarnPlanView::PluginVersion()).arg(TarnPlanView::InterfaceVersion())));
  TarnClient::CAboutDialog about(TarnClient::FactsOf("sqlite:/tmp/plans.sqlite"), nullptr);
  about.findChild<QPushButton*>("about_copy_btn")->click();
  QVERIFY(QGuiApplication::clipboard()->text().contains("SQLite"));
}

void HelpTest::TipsNameWhatWasChanged() {
  using TarnClient::PlanChange;
  QVERIFY(TextOf(PlanChange::None, "Roof").isEmpty() && TextOf(PlanChange::PlanSaved, "").isEmpty());
  Open();
  auto* controller = window_->Family(0).Controller();
  const std::string renamed = Code("Public B plan 2");
  controller->UpdatePlanGroupName(Row("Public A"), "Roof");
  QTRY_COMPARE(Tip(), QString("Renamed to Roof"));
  ForgetTips();
  controller->AddPlanGroupByIndexName(Row("Roof"), "Stairs");
  QTRY_COMPARE(Tip(), QString("Created Stairs in Public plans / Roof"));
  for (const auto& [name, tip] : {std::pair("Gate", "Renamed to Gate"), std::pair("Gate", "Saved Gate")}) {
    ForgetTips();
    auto plan = TarnTest::Unchanged(fixture_.InStore().Detail(renamed));
    plan.plan_name = name;
    controller->UpdatePlanParam(plan, QString());
    QTRY_COMPARE(Tip(), QString(tip));
  }
  auto empty = TarnTest::NewPlan("Fence", fixture_.Code("Roof").toStdString());
  for (auto& page : empty.pages) {
    page.windows.clear();
  }
  ForgetTips();
  controller->AddPlanParam(empty);
  QTRY_COMPARE(Tip(), QString("Created Fence in Public plans / Roof. It shows no camera yet."));
  ForgetTips();
  controller->UpdatePlanGroupName(Row("Stairs"), "Roof");
  QTRY_VERIFY(!Tip().isEmpty());
  ForgetTips();
  fixture_.Services().Fail("DeletePlan", "The line is down");
  controller->DeletePlanByIndex(Row("Public A plan 2"));
  QTRY_COMPARE(Tip(), QString("The line is down"));
}

QTEST_MAIN(HelpTest)
#include "test_help.moc"
