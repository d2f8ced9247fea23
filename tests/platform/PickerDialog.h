/*
 * Construction sets up the picker before showing the dialog, then waits until the window is
 * active, so a test starts with a window that can take focus.
 */
#pragma once
// A shown dialog holding a stand-alone date-time picker at 15 June 2023, 14:25:36, and a button after it.
#include "platform/DateTimePicker.h"
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

struct PickerDialog {
    // Declared first because both children are built with its address; as their Qt parent it also
    // deletes them.
    QDialog dialog;
    TDateTimePicker* picker = new TDateTimePicker(&dialog);
    QPushButton* after = new QPushButton(QStringLiteral("after"), &dialog);
    explicit PickerDialog(TDateTimeKind Kind, bool CheckBox = false)
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(picker);
        layout->addWidget(after);
        picker->SetKind(Kind);
        picker->SetShowCheckbox(CheckBox);
        picker->SetDateTimeValue(QDateTime(QDate(2023, 6, 15), QTime(14, 25, 36)));
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    bool NoFieldEmpty() const
    {
        // A picker with no sections passes, as the loop never runs.
        for (int i = 0; i < picker->sectionCount(); ++i)
            if (picker->sectionText(picker->sectionAt(i)).isEmpty())
                return false;
        return true;
    }
};
