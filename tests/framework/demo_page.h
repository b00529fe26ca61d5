#pragma once

// A small page with every kind of part: a list adapter whose rows have effects and reducers, a
// slot component joined by a computed connector, and effects that wait on the fake clock.

#include "framework/page.h"
#include "platform/clock/clock.h"
#include "ui/core/element.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace demo {

// Everything the parts did, in order.
std::vector<std::string>& log();

enum class DemoAction {
    bump,
    rename,
    effectOnly,
    effectAndReducer,
    waitThenBump,
    readAfterWait,
    throwing,
    none
};
enum class RowAction { toggle, tapped, rowEffect };
enum class BadgeAction { badgeBump };
// Same underlying values as DemoAction: must never be mistaken for them.
enum class OtherAction { bump, rename };

struct Row : fw::Cloneable<Row> {
    std::string title;
    bool checked = false;
};

struct DemoState : fw::Cloneable<DemoState> {
    int count = 0;
    std::string name;
    std::vector<std::shared_ptr<Row>> rows;
    int badgeCount = 0;
    std::string user;  // filled by the extra-store connection in the tests that use one
};

struct RowsState : fw::ListState<Row, RowsState> {
    std::string getItemType(int) const { return "row"; }
};

// An adapter state whose clone starts with an empty list (as some pages' adapter states do).
struct ForgetfulRowsState : fw::ListState<Row, ForgetfulRowsState> {
    std::string getItemType(int) const { return "row"; }
    std::shared_ptr<ForgetfulRowsState> clone() const { return std::make_shared<ForgetfulRowsState>(); }
};

struct BadgeState : fw::Cloneable<BadgeState> {
    int count = 0;
    std::string name;
};

class RowComponent : public fw::Component<Row> {
  public:
    RowComponent();
};

class RowsAdapter : public fw::Adapter<RowsState> {
  public:
    RowsAdapter();
};

class BadgeComponent : public fw::Component<BadgeState> {
  public:
    BadgeComponent();
};

// The rows joined by a computed connector without factors, written back by `set`.
class RowsConnector : public fw::Connector<DemoState, RowsState> {
  public:
    RowsConnector();
    static int computations;
};

// The page's count as a badge, derived anew at every use and written back.
class PlainConnector : public fw::Connector<DemoState, BadgeState> {
  public:
    PlainConnector();
    static int derivations;
};

// The badge recomputed only when `name` or `badgeCount` change; its count is written back.
class BadgeConnector : public fw::Connector<DemoState, BadgeState> {
  public:
    BadgeConnector();
    static int computations;
};

class DemoPage : public fw::Page<DemoState> {
  public:
    DemoPage();
};

std::shared_ptr<DemoState> initState(const ui::Args& args);
std::vector<std::shared_ptr<Row>> rows(std::initializer_list<const char*> titles);

}  // namespace demo
