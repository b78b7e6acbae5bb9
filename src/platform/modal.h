#pragma once

class QDialog;

// Modal windows open through here: the program blocks in exec() until the
// dialog closes; tests open it window-modal and go on at once, then drive
// it and read what it left.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    virtual void run(QDialog* dialog) = 0;
};

class ExecModalRunner : public ModalRunner {
public:
    void run(QDialog* dialog) override;
};

class OpenModalRunner : public ModalRunner {
public:
    void run(QDialog* dialog) override;
};
