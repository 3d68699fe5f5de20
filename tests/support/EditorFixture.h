// One editor of the document family over a fixture Base, opened on a new
// document with the report templates in place, and the operator's typing in
// it as helpers:
//   class XzrkTest : public EditorFixture<TFormxzrk, InboundFixture> { ... };
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "platform/report/ReportPreview.h"
#include "platform/ui/StatusPanels.h"
#include "shell/common/ReportTemplates.h"
#include "shell/common/TypedInput.h"
#include "shell/common/ui/DateEdit.h"

template <typename Editor, typename Base>
class EditorFixture : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    WriteMissingTemplates(this->Folder() + "report");
    BeforeOpening();
    form_ = std::make_unique<Editor>();
    form_->ini->click();
  }
  void TearDown() override {
    form_.reset();
    Base::TearDown();
  }
  // The settings and rows the editor reads when it opens.
  virtual void BeforeOpening() {}

  // The party by its code, as "Enter" in the code field finds it.
  void TypeParty(const QString& code) {
    form_->Edit21->setText(code);
    form_->BitBtn10Click();
  }
  // A line through the entry row: the goods found by its code, then added.
  void AddLine(const QString& code, const QString& qty, const QString& price,
               const QString& remark = QString()) {
    form_->Edit6->setText(code);
    form_->BitBtn11Click();
    form_->Edit12->setText(qty);
    form_->Edit13->setText(price);
    form_->Edit15->setText(remark);
    form_->BitBtn1Click();
  }
  // Adding a line names the first empty one of date, party code and name,
  // goods code and name, in that order: each emptied, then filled in turn.
  void ExpectEntryChecksInOrder(const QStringList& messages) {
    QLineEdit* fields[] = {form_->Edit1->Edit(), form_->Edit21, form_->Edit3, form_->Edit6,
                           form_->Edit7};
    for (QLineEdit* f : fields) f->clear();
    for (int i = 0; i < 5; ++i) {
      this->dialogs_.ClearBoxes();
      form_->BitBtn1Click();
      EXPECT_EQ(this->dialogs_.Texts(), QStringList({messages[i]}));
      fields[i]->setText(i == 0 ? DateText(QDate::currentDate()) : "x");
    }
  }
  // "预览": true when it showed the preview window.
  bool Preview() {
    bool previewed = false;
    this->dialogs_.OnExec([&](QDialog* d) {
      previewed = qobject_cast<ReportPreview*>(d) != nullptr;
      return 0;
    });
    form_->BitBtn5Click();
    return previewed;
  }
  QString Panel(int i) const { return form_->sb1->PanelText(i); }
  void PressEnter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(w, &press);
  }
  // The next print dialog prints into a PDF file of the program folder, whose path it returns.
  QString AnswerPrintDialog() {
    const QString pdf = this->Folder() + "print.pdf";
    this->dialogs_.AnswerPrintDialog(pdf);
    return pdf;
  }

  std::unique_ptr<Editor> form_;
};
