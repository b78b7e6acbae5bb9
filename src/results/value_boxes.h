#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include "loading/layout.h"

// The value dialogs' parts: bold labels, and display boxes without a
// border, centred on the button face, skipped by Tab.
inline QLabel* bold_label(QWidget* parent, const char* name, const QString& text, double l, double t, double w,
                          double h)
{
    auto* label = place(new QLabel(text, parent), name, l, t, w, h);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

inline QLineEdit* display_box(QWidget* parent, const char* name, double l, double t, double w, double h)
{
    auto* box = place(new QLineEdit(parent), name, l, t, w, h);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setAlignment(Qt::AlignCenter);
    box->setFocusPolicy(Qt::ClickFocus);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, parent->palette().color(QPalette::Button));
    box->setPalette(p);
    return box;
}

// A line under a column heading (a thin frame).
inline void heading_rule(QWidget* parent, double x1, double y, double x2)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(twips_rect(x1, y, x2 - x1, 15));
}
