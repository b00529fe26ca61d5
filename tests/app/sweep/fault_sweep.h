#pragma once

// The fault sweep's table: the faults, and one row per page (or per request of a page) with what
// the page shows for each kind of failure and how it is driven. The rows are built in units of
// their own (fault_sweep_*_rows.cpp), the table's initializers being costly to compile; the steps
// several rows take are defined once, in fault_sweep_steps.cpp.

#include "ui/core/tester.h"
#include "ui/core/ui.h"

#include <QByteArray>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fault_sweep {

enum class Fault {
    timeOut,
    dropped,
    status500,
    oddReason,
    jsonArray,
    notJson,
    wrongType,
    missingField,
    tooDeep
};

// What a page shows for each kind of failure ("" for nothing), as its effect's texts give them.
struct Texts {
    std::string noReply;      // time-out, dropped connection
    std::string refused;      // 500, "200 Whatever"
    std::string notAnObject;  // JSON array, not JSON, nested too deep
    std::string wrongType;    // a field of the wrong type
    std::string missing;      // the field left out
};

struct PageRow {
    std::string route;
    ui::Args args;
    QByteArray load;    // the path of the reply the page loads (a route pattern of the server)
    std::string field;  // a JSON pointer into that reply: the field made wrong or left out
    Texts texts;
    std::string content;  // a text the page shows once it has loaded the sample service's reply
    std::string list;     // the key of the page's pull-to-refresh list ("": it is opened again)
    std::map<Fault, std::string> except = {};  // faults whose text is not that of their kind
    // Brings the part of the page that shows the load into view (a tab), after each load.
    std::function<void(ui::test::Tester&)> reveal = {};
    // Starts the load on a page that loads on a tap rather than when it opens; the tap again
    // stands for the next load.
    std::function<void(ui::test::Tester&)> start = {};
    // The loaded page plays its medium (a player page shows no text of its own reply).
    bool plays = false;
    // The method of the swept request, where the page loads and sends at the same path.
    QByteArray method = "*";
    // Whether the page shows its loaded content, where that content is no text of the tree (a form
    // filled in, an editor shown, a document open).
    std::function<bool(ui::test::Tester&)> loaded = {};
    // The text a view shows of its own load (a document viewer), besides overlays and toasts.
    std::function<std::string(ui::test::Tester&)> status = {};
    // A success closes the page (a form that is done): a fault that ends in the success may too.
    bool closesOnSuccess = false;
    // The route that takes the page's place once its request went through; until then the page
    // stays, and the next try goes through.
    std::string leaves = {};
    // Faults the page does not notice: it reads nothing of the faulted field, so the request goes
    // through.
    std::vector<Fault> unread = {};
    // The reply is a document, not JSON: a wrong type is the document cut short, a missing field
    // an empty body.
    bool document = false;
    // The request swept, where it is not the load the page starts with (a save, a delete).
    std::string request = {};
    // The good reply of the swept request, where the service must not act on the faulted one (a
    // withdrawal is done once: the next try would find nothing to withdraw).
    QByteArray reply = {};
    // The requests to `load` that go through before the swept one (the page's own load of the path
    // a later press asks again).
    int passing = 0;
    // A failed send leaves its dialog open, for another try (the form in the dialog keeps its text).
    bool dialogStays = false;
};

inline const std::string kNetwork = "网路或数据服务器异常";
inline const std::string kRequest = "数据请求失败了...";
inline const std::string kUnreadable = "数据解析异常";

inline const std::string kGuideFailed = "请求数据失败了";
inline const std::string kGuideLoading = "数据加载中...";
inline const std::string kServerError = "服务器返回错误码";
inline const std::string kRegisterRefused = "POST /college/api/auth/register: status 500";
inline const std::string kRegisterNotJson = "POST /college/api/auth/register: reply is not valid JSON";
inline const std::string kNoFormalAccount = "請註冊正式賬戶...";
inline const std::string kForgetFailed = "找回密码失败，联系相关人员.";
inline const std::string kMailed = "重置密码的邮件已发送，请查收";
inline const std::string kForumFailed = "网络或者服务器数据错误了";

// Lets the page load what the press of a row's `start` needs (a row, a form) before it is pressed.
void waitFor(ui::test::Tester& t, const ui::test::Finder& finder);

// Shows the shell's messages pane.
void messagesTab(ui::test::Tester& t);

// A toggle sends only a change: each try picks, of its second and third label, the one not
// chosen. The first waits for the page's own load of the same path (`loadedText`), which goes first.
std::function<void(ui::test::Tester&)> toggleAway(std::string key, std::string second, std::string third,
                                                  std::string loadedText);

// Whether either list the toggle gives is shown.
std::function<bool(ui::test::Tester&)> eitherShown(std::string first, std::string second);

// The table in the order it is swept: the load each page starts with (fault_sweep_load_rows.cpp);
// the other requests of the college pages (fault_sweep_college_rows.cpp); the lecture halls, the
// forum and the score report (fault_sweep_forum_rows.cpp).
std::vector<PageRow> firstLoads();
std::vector<PageRow> collegeRequests();
std::vector<PageRow> catalogueForumAndDocumentRequests();

}  // namespace fault_sweep
