// The fault sweep's rows of the lecture halls and their series, the forum's loads and sends, and
// the score report the document viewer fetches itself.

#include "fault_sweep.h"

#include "run_task.h"

#include "ui/core/pdf_viewer.h"
#include "ui/core/rich_text.h"

#include <chrono>

namespace fault_sweep {
namespace {

using namespace std::chrono_literals;

std::function<bool(ui::test::Tester&)> titleIs(std::string title) {
    return [title](ui::test::Tester& t) {
        return t.exists(ui::test::byKey("title")) &&
               t.find(ui::test::byKey("title")).get<ui::TextFieldProps>().controller->text() == title;
    };
}

const ui::PdfViewerStatus* pdfStatus(ui::test::Tester& t) {
    if (!t.exists(ui::test::byKind(ui::kinds::pdfViewer))) return nullptr;
    const auto& props = t.find(ui::test::byKind(ui::kinds::pdfViewer)).get<ui::PdfViewerProps>();
    return props.controller ? &props.controller->status() : nullptr;
}

std::function<bool(ui::test::Tester&)> pdfPhaseIs(ui::PdfViewerStatus::Phase phase) {
    return [phase](ui::test::Tester& t) {
        const ui::PdfViewerStatus* status = pdfStatus(t);
        return status && status->phase == phase;
    };
}

std::string pdfFailure(ui::test::Tester& t) {
    const ui::PdfViewerStatus* status = pdfStatus(t);
    return status && status->phase == ui::PdfViewerStatus::Phase::failed ? status->failureText
                                                                         : std::string();
}

}  // namespace

std::vector<PageRow> catalogueForumAndDocumentRequests() {
    const auto deleteOwnReply = [](ui::test::Tester& t) {
        t.tap(ui::test::byKey("delete:reply2"));
        t.tap(ui::test::byText("是"));
    };
    const auto writePost = [](ui::test::Tester& t) {
        t.enterText(ui::test::byKey("title"), "早课的时间");
        t.enterText(ui::test::byKey("content"), "早课宜在六点前。");
        t.tap(ui::test::byKey("send"));
    };
    // The rows as the sweep reads them, a few lines each.
    // clang-format off
    return {
        // The halls and their series. The catalogue's answers come as they are, so an array is an answer
        // of another shape, which ends the hall's and the results' load without a word and the player's
        // with its text for an unreadable answer; text that is not JSON fails the request.
        {.route = "lecture_index_page", .args = {{"type", 1}}, .load = "/catalogue/api/belrosa/v2/newcategory",
         .field = "/categories/0/categories", .texts = {kNetwork, kNetwork, kNetwork, "", ""}, .content = "经典讲座",
         .except = {{Fault::jsonArray, ""}}},
        {.route = "result_list_page", .args = {{"id", 111}, {"searchWord", std::string("9999")}, {"type", 1}},
         .load = "/catalogue/api/belrosa/v2/newcategory/{id}", .field = "/sutables/data/0/titlealt",
         .texts = {kRequest, kRequest, kRequest, "", ""}, .content = "净土大经科注（选讲）",
         .except = {{Fault::jsonArray, ""}}},
        {.route = "video_play_page",
         .args = {{"menuidparent", std::string("02")}, {"menuidchild", 37}, {"mp4", 1},
                  {"voice", std::string()}, {"numbers", 5001}},
         .load = "/catalogue/api/belrosa/v2/medias/{parent}/{key}/{flag}", .field = "/jiangtanginfo/mp4list",
         .texts = {kNetwork, kNetwork, kNetwork, kUnreadable, kUnreadable}, .content = "选集",
         .except = {{Fault::jsonArray, kUnreadable}}, .plays = true},
        // The forum: a failed request, a refusal and an unreadable reply each have their text.
        {.route = "discuss_index_page", .load = "/college/api/auth/discussion", .field = "/data/posts/data/0/title",
         .texts = {kForumFailed, kForumFailed, kUnreadable, kUnreadable, ""}, .content = "第三讲“持戒”的两点疑问",
         .method = "GET"},
        {.route = "discuss_mine_page", .load = "/college/api/auth/discussion_personal",
         .field = "/data/posts/data/0/title", .texts = {kForumFailed, kForumFailed, kUnreadable, kUnreadable, ""},
         .content = "《弟子规》背诵打卡"},
        {.route = "discuss_view_page", .args = {{"id", 1}}, .load = "/college/api/auth/discussion/{id}",
         .field = "/data/post", .texts = {kForumFailed, kForumFailed, kUnreadable, kUnreadable, kUnreadable},
         .loaded = [](ui::test::Tester& t) { return t.exists(ui::test::byKey("postCard1")); }},
        // Deleting one's own reply: a reply without its "code" counts as done, and the post is read again.
        {.route = "discuss_view_page", .args = {{"id", 1}}, .load = "/college/api/auth/replies/{id}",
         .field = "/code", .texts = {kForumFailed, kForumFailed, kUnreadable, "", ""}, .start = deleteOwnReply,
         .method = "DELETE",
         .loaded = [](ui::test::Tester& t) { return !t.exists(ui::test::byKey("replyCard2")); },
         .request = "deleteReply", .reply = R"({"code":200,"message":"删除成功","data":null})"},
        // The post editor: a new post sends on "送出"; a post to change is read first. A save whose reply
        // names no "code" is done.
        {.route = "discuss_create_page", .args = {{"id", 0}}, .load = "/college/api/auth/discussion",
         .field = "/code", .texts = {kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, "發帖成功了"},
         .content = "發帖成功了", .start = writePost, .method = "POST", .closesOnSuccess = true, .request = "send"},
        {.route = "discuss_create_page", .args = {{"id", 2}}, .load = "/college/api/auth/discussion/{id}",
         .field = "/data/post", .texts = {kForumFailed, kForumFailed, kUnreadable, kUnreadable, kUnreadable},
         .method = "GET", .loaded = titleIs("《弟子规》背诵打卡")},
        // The reply editor: the same, a new reply and a stored one.
        {.route = "discuss_reply_page", .args = {{"id", 1}}, .load = "/college/api/auth/replies", .field = "/code",
         .texts = {kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, "回复成功了"}, .content = "回复成功了",
         .start = [](ui::test::Tester& t) { t.tap(ui::test::byKey("send")); }, .closesOnSuccess = true,
         .request = "send"},
        {.route = "discuss_reply_page", .args = {{"replyId", 2}}, .load = "/college/api/auth/replies/{id}",
         .field = "/data/reply/content", .texts = {kForumFailed, kForumFailed, kUnreadable, kUnreadable, kUnreadable},
         .method = "GET", .loaded = [](ui::test::Tester& t) { return t.exists(ui::test::byKind(ui::kinds::richTextEditor)); }},
        // Saving a changed post or reply: the same texts as a new one.
        {.route = "discuss_create_page", .args = {{"id", 2}}, .load = "/college/api/auth/discussion/{id}",
         .field = "/code",
         .texts = {kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, "修改帖子成功了"},
         .content = "修改帖子成功了",
         .start = [](ui::test::Tester& t) {
             testing_support::waitUntil([&] {
                 t.settle();
                 return titleIs("《弟子规》背诵打卡")(t);
             }, 10s);
             t.tap(ui::test::byKey("send"));
         },
         .method = "POST", .closesOnSuccess = true, .request = "save"},
        {.route = "discuss_reply_page", .args = {{"replyId", 2}}, .load = "/college/api/auth/replies/{id}",
         .field = "/code", .texts = {kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, kNoFormalAccount, "修改成功了"},
         .content = "修改成功了",
         .start = [](ui::test::Tester& t) {
             waitFor(t, ui::test::byKind(ui::kinds::richTextEditor));
             t.tap(ui::test::byKey("send"));
         },
         .method = "POST", .closesOnSuccess = true, .request = "save"},
        // The forum's board toggle and search ask for a first page again.
        {.route = "discuss_index_page", .load = "/college/api/auth/discussion", .field = "/data/posts/data/0/title",
         .texts = {kForumFailed, kForumFailed, kUnreadable, kUnreadable, ""},
         .start = toggleAway("boards", "生活問題", "網站問題", "第三讲“持戒”的两点疑问"), .method = "GET",
         .loaded = eitherShown("如何安排早晚功课的时间", "客户端切换线路后无法播放"), .request = "board",
         .passing = 1},
        {.route = "discuss_index_page", .load = "/college/api/auth/discussion", .field = "/data/posts/data/0/title",
         .texts = {kForumFailed, kForumFailed, kUnreadable, kUnreadable, ""},
         .start =
             [](ui::test::Tester& t) {
                 // The first try waits for the board's first page, which goes first.
                 waitFor(t, ui::test::byKey("search"));
                 if (t.find(ui::test::byKey("search")).get<ui::TextFieldProps>().controller->text().empty())
                     waitFor(t, ui::test::byText("第三讲“持戒”的两点疑问"));
                 t.enterText(ui::test::byKey("search"), "早晚");
                 t.tap(ui::test::byKey("searchButton"));
             },
         .method = "GET",
         .loaded = [](ui::test::Tester& t) { return t.exists(ui::test::byText("如何安排早晚功课的时间")); },
         .request = "search", .passing = 1},
        // The score report is a document the viewer fetches itself and reports on in its place. A JSON
        // reply is no document; the viewer goes by the status code, not its text. The headless viewer
        // reads no document, so a document cut short or empty is told by the real viewer only.
        {.route = "score_pdf_page", .args = {{"link", std::string("college:/auth/score_report/all.pdf")}},
         .load = "/college/api/auth/score_report/{file}",
         .texts = {ui::pdf_texts::downloadFailed, ui::pdf_texts::downloadFailed, ui::pdf_texts::downloadFailed, "", ""},
         .except = {{Fault::oddReason, ""}},
         .loaded = pdfPhaseIs(ui::PdfViewerStatus::Phase::ready), .status = pdfFailure, .document = true},
    };
    // clang-format on
}

}  // namespace fault_sweep
