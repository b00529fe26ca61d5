// The account, notice and update replies, read back.

#include "fuzz_records.h"

#include "models/home/app_update.h"
#include "models/home/material_download.h"
#include "models/home/notices.h"
#include "models/users/user_info.h"
#include "models/users/user_replies.h"

namespace fuzz_records {

// The same reply is tried as one record after another. A type that refuses it with JsonTypeError
// ends only its own readBack call, so one input can exercise several readers, while any other
// exception leaves this function uncaught.
void readAccountAndNotices(const models::Json& reply) {
    readBack<UserInfo>(reply, "UserInfo");
    readBack<user_replies::Refresh>(reply, "Refresh");
    readBack<user_replies::Profile>(reply, "Profile");
    readBack<app_update::AppUpdate>(reply, "AppUpdate");
    readBack<app_update::WindowsUpdate>(reply, "WindowsUpdate");
    readBack<material_download::MaterialDownload>(reply, "MaterialDownload");
    readBack<notices::NoticeList>(reply, "NoticeList");
    readBack<notices::NoticeDetail>(reply, "NoticeDetail");
}

}  // namespace fuzz_records
