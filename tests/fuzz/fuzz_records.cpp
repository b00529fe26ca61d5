// Every root record of the service, catalogue and blog replies read from arbitrary text: reading
// never crashes and fails only with JsonTypeError, and a record that was read is stable on its
// way back, written out, put into text, read again and written again.

#include "models/blog/blog_posts.h"
#include "models/business/curricula_media.h"
#include "models/business/curriculas.h"
#include "models/business/discuss.h"
#include "models/business/elective_course.h"
#include "models/business/jingwen_download.h"
#include "models/business/merit_replies.h"
#include "models/business/report_bean.h"
#include "models/business/report_list.h"
#include "models/business/student_curricula.h"
#include "models/home/app_update.h"
#include "models/home/material_download.h"
#include "models/home/notices.h"
#include "models/play/video_play.h"
#include "models/users/user_info.h"
#include "models/users/user_replies.h"
#include "shared/json/json_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void fault(const char* record, const char* what) {
    std::fprintf(stderr, "%s: %s\n", record, what);
    std::abort();
}

template <class R>
void readBack(const models::Json& reply, const char* name) {
    R record;
    try {
        record = R::fromJson(reply);
    } catch (const models::JsonTypeError&) {
        return;
    }
    const models::Json written = record.toJson();
    // The written record goes through text as the stored user record does.
    const auto reread = platform::json::parse(written.dump());
    if (!reread) fault(name, "the written record is not readable text");
    R again;
    try {
        again = R::fromJson(*reread);
    } catch (const models::JsonTypeError&) {
        fault(name, "the written record cannot be read again");
    }
    if (!(again == record)) fault(name, "the record read again differs");
    if (again.toJson() != written) fault(name, "the record written again differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto reply = platform::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    readBack<UserInfo>(*reply, "UserInfo");
    readBack<user_replies::Refresh>(*reply, "Refresh");
    readBack<user_replies::Profile>(*reply, "Profile");
    readBack<curriculas::curriculas>(*reply, "curriculas");
    readBack<student_curricula::StudentCurricula>(*reply, "StudentCurricula");
    readBack<jingwen_download::JingwenDownload>(*reply, "JingwenDownload");
    readBack<curricula_media::CurriculaMedia>(*reply, "CurriculaMedia");
    readBack<report_list::ReportList>(*reply, "ReportList");
    readBack<report_list::ReportListReply>(*reply, "ReportListReply");
    readBack<report_bean::ReportBean>(*reply, "ReportBean");
    readBack<report_bean::ReportBeanReply>(*reply, "ReportBeanReply");
    readBack<elective_course::ElectiveCourse>(*reply, "ElectiveCourse");
    readBack<merit_replies::BookListReply>(*reply, "BookListReply");
    readBack<merit_replies::BookReply>(*reply, "BookReply");
    readBack<merit_replies::GradeReply>(*reply, "GradeReply");
    readBack<merit_replies::RationReply>(*reply, "RationReply");
    readBack<merit_replies::RuleDocumentReply>(*reply, "RuleDocumentReply");
    readBack<discuss::Discuss>(*reply, "Discuss");
    readBack<video_play::VideoPlay>(*reply, "VideoPlay");
    readBack<app_update::AppUpdate>(*reply, "AppUpdate");
    readBack<app_update::WindowsUpdate>(*reply, "WindowsUpdate");
    readBack<material_download::MaterialDownload>(*reply, "MaterialDownload");
    readBack<notices::NoticeList>(*reply, "NoticeList");
    readBack<notices::NoticeDetail>(*reply, "NoticeDetail");
    readBack<blog::PostList>(*reply, "PostList");
    readBack<blog::MediaReply>(*reply, "MediaReply");
    return 0;
}
