#include "platform/ui/Application.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QTranslator>
#include <exception>

#include "platform/db/PaintBreak.h"
#include "platform/program/ProgramFolder.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guarded.h"
#include "platform/ui/KeepPainted.h"
#include "platform/ui/WaitCursor.h"

bool Application::notify(QObject* receiver, QEvent* event) {
  // Each event is one action of the user: behind another program's lock it
  // waits once, whatever number of statements it runs.
  const UserAction action;
  // A wait within it is counted from its start and shown (KeepPainted.h).
  const BusyEvent busy(event->type() == QEvent::Paint);
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    // Within a paint break no box may open (its loop would take input): the
    // paint after the break shows what this one could not.
    if (PaintBreak::Now()) {
      qWarning("%s", e.what());
      return false;
    }
    ShowError(e);
  } catch (...) {
    Dialogs::Get().Message(AppTitle(), QStringLiteral("未知错误"), Dialogs::Icon::Error);
  }
  return false;
}

void UseChineseLocale() {
  qputenv("LC_ALL", "zh_CN.UTF-8");
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
}

void SetUpApplication(QApplication& app) {
  // No display name: the platform would append it to every title, so a
  // maximised child's "<title> - [<window>]" would read the program's name twice.
  app.setApplicationName(QFileInfo(ProgramName()).baseName());
  app.setWindowIcon(ProgramIcon());
  ShowWaitsForOtherPrograms();
  KeepWindowsPainted();
  if (!InstallQtTranslations(app))
    qWarning("Qt's Chinese translations (package qt6-translations-l10n) are missing");
}

bool InstallQtTranslations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return app.installTranslator(translator);
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64}) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x5f, 0xa8));
    p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
    QFont font;
    font.setBold(true);
    font.setPixelSize(size * 3 / 4);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("Z"));
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}
