/*
 * Instantiates the merit reply bodies; each DataReply alias has its own payload type and so needs
 * its own line.
 */
#include "models/business/merit_replies.h"

template struct models::Record<merit_replies::BookListReply>;
template struct models::Record<merit_replies::BookReply>;
template struct models::Record<merit_replies::GradeReply>;
template struct models::Record<merit_replies::RationReply>;
template struct models::Record<merit_replies::RuleDocument>;
template struct models::Record<merit_replies::RuleDocumentReply>;
