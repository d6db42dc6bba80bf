#pragma once

#include "FakeServices.h"
#include "app/Unit1.h"

#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A shown main window with fake dialogs, for tests that work it as a user would.
struct WindowUnderTest {
    std::unique_ptr<TForm1> window = std::make_unique<TForm1>();
    FakeServices* fake = installFake(*window);

    WindowUnderTest()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    TForm1* operator->() const { return window.get(); }

    // Clicks a tab as the user does.
    void clickTab(int index) const
    {
        QTabBar* tabs = window->PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }
    // Picks item 0 "1", 1 "X", 2 "2" or 3 "-" of a match group.
    void choose(int match, int item) const
    {
        QAbstractButton* button = window->matchGroup(match)->item(item);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    // Chooses a whole correct row, e.g. "1X21X21X21X21" (a '-' leaves the match without a sign).
    void chooseRow(const QString& signs) const
    {
        for (qsizetype i = 0; i < signs.size(); ++i)
            choose(int(i) + 1, int(QStringLiteral("1X2-").indexOf(signs[i])));
    }
    QString memoText(vexlo::Memo* memo) const { return QString::fromStdString(memo->text()); }
};

// Files a test writes, in a folder removed with it.
class TemporaryFiles {
public:
    // Writes the file and gives its path.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir_.filePath(name));
        if (!dir_.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write fixture %s", qPrintable(name));
        return file.fileName();
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};
