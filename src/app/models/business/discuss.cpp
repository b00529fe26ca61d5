/*
 * Supplies the instantiation definitions that the header's extern template lines promise to every
 * file that includes it.
 */
#include "models/business/discuss.h"

// Student_name and Get_student_name are this same type, so a line for either would be a duplicate
// definition.
template struct models::Record<discuss::Author>;
template struct models::Record<discuss::Replies>;
template struct models::Record<discuss::Last_reply>;
template struct models::Record<discuss::Type_name>;
template struct models::Record<discuss::Data>;
template struct models::Record<discuss::Posts>;
template struct models::Record<discuss::News>;
template struct models::Record<discuss::Types>;
template struct models::Record<discuss::User>;
template struct models::Record<discuss::Discuss>;
template struct models::Record<discuss::DiscussReply>;
template struct models::Record<discuss::Post>;
template struct models::Record<discuss::PostData>;
template struct models::Record<discuss::PostReply>;
template struct models::Record<discuss::ReplyData>;
template struct models::Record<discuss::ReplyReply>;
