/*
 * Models the forum's JSON as nested value types, each deriving from models::Record of itself and
 * pairing its JSON keys with its members in fields(). Three reply bodies are the entry points:
 * DiscussReply leads through Discuss and Posts to the Data posts, PostReply leads through PostData
 * to one Post, and ReplyReply leads through ReplyData to one Replies. The small shapes Author,
 * Replies, Last_reply and Type_name are reused under several of these parents. Member names and
 * JSON keys can differ (createdAt, "created_at"), so a change to either side has to be matched in
 * fields().
 */
#pragma once

// The forum listings: one page of posts with authors, replies and boards, beside the news items,
// the board choices and the echo of the query. Read from the "data" member of the listing and
// post replies.

#include <tuple>

#include "models/json_record.h"
#include "models/shapes.h"

namespace discuss {

// The author shape: the account keys without "data".
struct Author : models::Record<Author> {
    models::Int id;
    models::Text name;
    models::Text account;
    models::Text email;
    models::Text createdAt;
    models::Text updatedAt;

    // The return type is deduced and the class is still incomplete when Record<Author> is
    // instantiated as its base. The base can therefore use this table only from code instantiated
    // later, such as the bodies of its member functions.
    static constexpr auto fields() {
        return std::tuple{models::field("id", &Author::id),
                          models::field("name", &Author::name),
                          models::field("account", &Author::account),
                          models::field("email", &Author::email),
                          models::field("created_at", &Author::createdAt),
                          models::field("updated_at", &Author::updatedAt)};
    }
    // The defaulted comparison covers the Record base and then the members in declaration order,
    // independently of fields(). A member added without a row in the table would still affect
    // equality while having no JSON key.
    bool operator==(const Author&) const = default;
};

using Student_name = Author;
using Get_student_name = Author;

// A plain base with no Record of its own, so that Replies and Last_reply can share these members
// while each derives from Record of itself. Deriving Last_reply from Replies instead would also
// bring in Record<Replies>.
struct ReplyMembers {
    models::Int id;
    models::Int post;
    models::Int student;
    models::Text content;
    models::Text createdAt;
    models::Text updatedAt;
    // The defaulted comparisons of the derived records compare this base too, and would be deleted
    // if it had no usable operator==.
    bool operator==(const ReplyMembers&) const = default;
};

// Builds the shared rows for a record R that inherits ReplyMembers. &R::id finds the inherited
// member, but its type is a pointer to a member of ReplyMembers, not of R, so code handling these
// rows must accept a pointer into a base class.
template <class R>
constexpr auto replyFields() {
    return std::tuple{models::field("id", &R::id),
                      models::field("post", &R::post),
                      models::field("student", &R::student),
                      models::field("content", &R::content),
                      models::field("created_at", &R::createdAt),
                      models::field("updated_at", &R::updatedAt)};
}

struct Replies : models::Record<Replies>, ReplyMembers {
    static constexpr auto fields() { return replyFields<Replies>(); }
    bool operator==(const Replies&) const = default;
};

// The newest reply of a post, with its author.
struct Last_reply : models::Record<Last_reply>, ReplyMembers {
    // The author as a whole record, beside the inherited student, which is only a whole number.
    models::Rec<Get_student_name> getStudentName;

    static constexpr auto fields() {
        // Joining the tables puts the six shared rows first and "get_student_name" seventh. A new
        // key common to both reply shapes needs a member in ReplyMembers and a row in replyFields,
        // and then reaches both records.
        return std::tuple_cat(replyFields<Last_reply>(),
                              std::tuple{models::field("get_student_name", &Last_reply::getStudentName)});
    }
    bool operator==(const Last_reply&) const = default;
};

// A board.
struct Type_name : models::Record<Type_name> {
    models::Int id;
    models::Text name;
    models::Text createdAt;
    models::Text updatedAt;
    models::Text image;

    static constexpr auto fields() {
        return std::tuple{models::field("id", &Type_name::id), models::field("name", &Type_name::name),
                          models::field("created_at", &Type_name::createdAt),
                          models::field("updated_at", &Type_name::updatedAt),
                          models::field("image", &Type_name::image)};
    }
    bool operator==(const Type_name&) const = default;
};

// One post. Its "type" is the board number, a whole number (the root's "type" is text).
struct Data : models::Record<Data> {
    models::Int id;
    models::Int type;
    models::Int student;
    models::Text title;
    models::Text content;
    // The keys look alike but the shapes differ: "last_replies" is a whole number, "last_reply" a
    // nested record.
    models::Int lastReplies;
    models::Text createdAt;
    models::Text updatedAt;
    models::Rec<Student_name> studentName;
    // These replies carry only the student number; lastReply below is the one reply here that
    // holds its author as a record.
    models::List<Replies> replies;
    models::Rec<Last_reply> lastReply;
    models::Rec<Type_name> typeName;

    static constexpr auto fields() {
        // Each row ties a key to a member by hand. Swapping two pointers of the same type, such as
        // title and content, would still compile and would exchange the two values.
        return std::tuple{models::field("id", &Data::id),
                          models::field("type", &Data::type),
                          models::field("student", &Data::student),
                          models::field("title", &Data::title),
                          models::field("content", &Data::content),
                          models::field("last_replies", &Data::lastReplies),
                          models::field("created_at", &Data::createdAt),
                          models::field("updated_at", &Data::updatedAt),
                          models::field("student_name", &Data::studentName),
                          models::field("replies", &Data::replies),
                          models::field("last_reply", &Data::lastReply),
                          models::field("type_name", &Data::typeName)};
    }
    bool operator==(const Data&) const = default;
};

// One page of posts: the service's page envelope.
struct Posts : models::Record<Posts> {
    models::Int currentPage;
    // Inside the page envelope "data" is a list of posts, whereas in the reply bodies the same key
    // holds a single record.
    models::List<Data> data;
    models::Text firstPageUrl;
    models::Int from;
    models::Int lastPage;
    models::Text lastPageUrl;
    models::Text nextPageUrl;
    models::Text path;
    models::Int perPage;
    models::Int to;
    models::Int total;

    static constexpr auto fields() {
        return std::tuple{models::field("current_page", &Posts::currentPage),
                          models::field("data", &Posts::data),
                          models::field("first_page_url", &Posts::firstPageUrl),
                          models::field("from", &Posts::from),
                          models::field("last_page", &Posts::lastPage),
                          models::field("last_page_url", &Posts::lastPageUrl),
                          models::field("next_page_url", &Posts::nextPageUrl),
                          models::field("path", &Posts::path),
                          models::field("per_page", &Posts::perPage),
                          models::field("to", &Posts::to),
                          models::field("total", &Posts::total)};
    }
    bool operator==(const Posts&) const = default;
};

// A news item has a type number and a Type_name record as a post does, but no student and no
// replies.
struct News : models::Record<News> {
    models::Int id;
    models::Int type;
    models::Text title;
    models::Text content;
    models::Int watched;
    models::Text createdAt;
    models::Text updatedAt;
    models::Rec<Type_name> typeName;

    static constexpr auto fields() {
        return std::tuple{models::field("id", &News::id),
                          models::field("type", &News::type),
                          models::field("title", &News::title),
                          models::field("content", &News::content),
                          models::field("watched", &News::watched),
                          models::field("created_at", &News::createdAt),
                          models::field("updated_at", &News::updatedAt),
                          models::field("type_name", &News::typeName)};
    }
    bool operator==(const News&) const = default;
};

// A board choice; its "type" is text.
struct Types : models::Record<Types> {
    models::Int id;
    models::Text type;

    static constexpr auto fields() {
        return std::tuple{models::field("id", &Types::id), models::field("type", &Types::type)};
    }
    bool operator==(const Types&) const = default;
};

// The account keys, with "data" read as a post: of the profile the service sends there only the
// keys a post shares with it survive.
using User = models::shapes::Account<Data>;

// The root of the listing. The posts themselves lie one level further down, in the data list of
// the page envelope held by posts.
struct Discuss : models::Record<Discuss> {
    models::List<News> news;
    models::Rec<Posts> posts;
    // Text here, while the type of a post or a news item is a whole number, so matching one
    // against the other needs a conversion.
    models::Text type;
    models::List<Types> types;
    models::Text search;
    models::Text sortColumn;
    models::Text sortType;
    // Comes from the root's own "per_page" key. The page envelope in posts has a separate perPage,
    // and nothing here keeps the two equal.
    models::Int perPage;
    models::Rec<User> user;

    static constexpr auto fields() {
        return std::tuple{models::field("news", &Discuss::news),
                          models::field("posts", &Discuss::posts),
                          models::field("type", &Discuss::type),
                          models::field("types", &Discuss::types),
                          models::field("search", &Discuss::search),
                          models::field("sort_column", &Discuss::sortColumn),
                          models::field("sort_type", &Discuss::sortType),
                          models::field("per_page", &Discuss::perPage),
                          models::field("user", &Discuss::user)};
    }
    bool operator==(const Discuss&) const = default;
};


// The body of the listing replies: the listing under "data".
struct DiscussReply : models::Record<DiscussReply> {
    // The key "data" occurs twice on the way to a post: in {"data":{"posts":{"data":[{"id":7}]}}}
    // the outer one is this member and the inner one is the list in Posts, whose first element
    // gets id 7.
    models::Rec<Discuss> data;

    static constexpr auto fields() { return std::tuple{models::field("data", &DiscussReply::data)}; }
    bool operator==(const DiscussReply&) const = default;
};

// A reply as one post's reply lists it: with its author, the shape of the newest reply.
using Reply_with_author = Last_reply;

// One post with its replies, as the reply for one post holds it.
struct Post : models::Record<Post> {
    // Compared with Data, this record has no rows for "updated_at", "last_replies", "last_reply"
    // or "type_name", so code that needs the board record or the newest reply must take them from
    // the listing.
    models::Int id;
    models::Int type;
    models::Int student;
    models::Text title;
    models::Text content;
    models::Text createdAt;
    models::Rec<Student_name> studentName;
    // The element type differs from that of Data::replies, so the two lists cannot be assigned to
    // each other although both use the key "replies".
    models::List<Reply_with_author> replies;

    static constexpr auto fields() {
        return std::tuple{models::field("id", &Post::id),
                          models::field("type", &Post::type),
                          models::field("student", &Post::student),
                          models::field("title", &Post::title),
                          models::field("content", &Post::content),
                          models::field("created_at", &Post::createdAt),
                          models::field("student_name", &Post::studentName),
                          models::field("replies", &Post::replies)};
    }
    bool operator==(const Post&) const = default;
};

// Exists for the extra level of nesting, since a key table names only the keys of its own object.
// In {"data":{"post":{"id":7}}} the outer key belongs to PostReply, "post" to this record and "id"
// to Post.
struct PostData : models::Record<PostData> {
    models::Rec<Post> post;

    static constexpr auto fields() { return std::tuple{models::field("post", &PostData::post)}; }
    bool operator==(const PostData&) const = default;
};

// The body of the reply for one post: the post under "data"."post".
struct PostReply : models::Record<PostReply> {
    models::Rec<PostData> data;

    static constexpr auto fields() { return std::tuple{models::field("data", &PostReply::data)}; }
    bool operator==(const PostReply&) const = default;
};

// Holds the reply shape without an author, so a "get_student_name" key inside "reply" has no row
// to receive it.
struct ReplyData : models::Record<ReplyData> {
    models::Rec<Replies> reply;

    static constexpr auto fields() { return std::tuple{models::field("reply", &ReplyData::reply)}; }
    bool operator==(const ReplyData&) const = default;
};

// The body of the reply for one forum reply: it under "data"."reply".
struct ReplyReply : models::Record<ReplyReply> {
    models::Rec<ReplyData> data;

    static constexpr auto fields() { return std::tuple{models::field("data", &ReplyReply::data)}; }
    bool operator==(const ReplyReply&) const = default;
};

}  // namespace discuss

// The readers and writers of these records are compiled once, in discuss.cpp.
extern template struct models::Record<discuss::Author>;
// Each extern line needs its matching definition in discuss.cpp. It keeps including files from
// instantiating the non-inline members themselves, so a missing definition can surface as an
// unresolved symbol at link time.
extern template struct models::Record<discuss::Replies>;
// Covers Reply_with_author as well, because an alias names the same type.
extern template struct models::Record<discuss::Last_reply>;
extern template struct models::Record<discuss::Type_name>;
extern template struct models::Record<discuss::Data>;
extern template struct models::Record<discuss::Posts>;
extern template struct models::Record<discuss::News>;
extern template struct models::Record<discuss::Types>;
// The alias stands for models::shapes::Account<Data>, so this line applies to the account shape
// filled with a forum post and not to accounts with another "data" type.
extern template struct models::Record<discuss::User>;
extern template struct models::Record<discuss::Discuss>;
extern template struct models::Record<discuss::DiscussReply>;
extern template struct models::Record<discuss::Post>;
extern template struct models::Record<discuss::PostData>;
extern template struct models::Record<discuss::PostReply>;
extern template struct models::Record<discuss::ReplyData>;
extern template struct models::Record<discuss::ReplyReply>;
