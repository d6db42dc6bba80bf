#pragma once

#include "FakeServices.h"
#include "app/Unit1.h"

#include <QTabBar>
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
