#pragma once

#include <QSize>

// The screen's work area (the desktop not covered by task bars), in twips.
// The program reads it from the primary screen; tests fix it.
class WorkArea {
public:
    virtual ~WorkArea() = default;
    virtual QSize twips() const = 0; // width, height
};

class ScreenWorkArea : public WorkArea {
public:
    QSize twips() const override;
};

class FixedWorkArea : public WorkArea {
public:
    explicit FixedWorkArea(QSize twips) : size_(twips) {}
    QSize twips() const override { return size_; }

private:
    QSize size_;
};
