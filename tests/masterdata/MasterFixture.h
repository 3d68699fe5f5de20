// The program fixture with helpers for master-data tests: waiting for a tree
// fill, filing categories and records directly.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTreeWidget>

#include "masterdata/ui/TreeUtils.h"
#include "support/ProgramFixture.h"

class MasterFixture : public ProgramFixture {
 protected:
  // Runs the event loop until the utils' fill has added its last node.
  static void WaitFill(const TTreeUtils& utils) {
    QElapsedTimer t;
    t.start();
    while (utils.Filling() && t.elapsed() < 10000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
    ASSERT_FALSE(utils.Filling()) << "fill did not finish";
  }

  void AddCategory(const QString& table, int id, int pid, const QString& caption) {
    Db().Execute(
        QStringLiteral("insert into %1 (ID,PID,Caption2,kmh,kmm) values(:id,:pid,:c,:k,:c)")
            .arg(table),
        {{"id", id}, {"pid", pid}, {"c", caption}, {"k", QString::number(id)}});
  }

  // The captions of the tree, depth first, indented by level ("所有", " a", "  b").
  static QStringList Outline(QTreeWidget& tree) {
    QStringList out;
    std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* n, int level) {
      out << QString(level, ' ') + n->text(0);
      for (int i = 0; i < n->childCount(); ++i) walk(n->child(i), level + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i) walk(tree.topLevelItem(i), 0);
    return out;
  }

  static QTreeWidgetItem* Find(QTreeWidget& tree, const QString& caption) {
    const auto found = tree.findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
  }
};
