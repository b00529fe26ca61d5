#pragma once

#include "ui/core/controllers.h"

#include <QMetaObject>
#include <QPointer>
#include <QScrollBar>

#include <memory>

namespace ui::qt {

// Keeps a scroll bar and a ScrollController in step: the bar reports its position, the controller
// moves the bar. Rebinding to the same controller does nothing.
class ScrollBinding {
  public:
    explicit ScrollBinding(QScrollBar* bar);
    ~ScrollBinding();
    void bind(std::shared_ptr<ScrollController> controller);
    const std::shared_ptr<ScrollController>& controller() const { return controller_; }

  private:
    void report();
    void restore();
    double pending_ = 0;  // offset to return to once the content is tall enough
    bool restoring_ = false;
    QPointer<QScrollBar> bar_;
    std::shared_ptr<ScrollController> controller_;
    QMetaObject::Connection valueConn_, rangeConn_;
};

}  // namespace ui::qt
