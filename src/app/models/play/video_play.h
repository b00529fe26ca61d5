/*
 * Maps the reply onto a tree of plain structs rooted in VideoPlay, which holds the chosen server
 * and, in Jiangtanginfo, the series, its episode lists and its document. Each record passes itself
 * to models::Record as the template argument and supplies a static fields() table that ties a JSON
 * key to a member. Members shared by two records sit in EpisodeMembers and CategoryMembers, whose
 * tables are function templates joined with std::tuple_cat. A new key needs a member and a table
 * entry; a new record also needs an extern line below and its counterpart in video_play.cpp.
 */
#pragma once

// The media catalogue's answer about one lecture series: the media server to play from and the
// series with its categories, its audio and video episodes and its text document. Read from the
// whole body of the media reply. The keys mix cases and run words together; they are written
// exactly as the catalogue sends them.

#include <tuple>

#include "models/json_record.h"

namespace video_play {

// The client's browser as the catalogue detected it.
struct Browser : models::Record<Browser> {
    // Only the pointers in fields() connect these members to their keys, so a member can be
    // renamed freely, while a changed key string would no longer match the reply.
    models::Text browserNameRegex;
    models::Text browserNamePattern;
    models::Text parent;
    models::Text browser;
    models::Text browserMaker;
    models::Text comment;
    models::Text crawler;
    models::Text version;
    models::Text majorver;
    models::Text minorver;
    models::Text platform;
    // This and istablet are Text, unlike the Int members isDefault and isUsed of VodServers, so
    // they have to be tested as text.
    models::Text ismobiledevice;
    models::Text istablet;
    models::Text deviceType;
    models::Text devicePointingMethod;

    // Static and constexpr, so the table can be had from the type alone, without an object. The
    // Record base is instantiated while Browser is still incomplete, so it can use this function
    // only in code instantiated later, such as the bodies of its own members.
    static constexpr auto fields() {
        return std::tuple{models::field("browser_name_regex", &Browser::browserNameRegex),
                          models::field("browser_name_pattern", &Browser::browserNamePattern),
                          models::field("parent", &Browser::parent),
                          models::field("browser", &Browser::browser),
                          models::field("browser_maker", &Browser::browserMaker),
                          models::field("comment", &Browser::comment),
                          models::field("crawler", &Browser::crawler),
                          models::field("version", &Browser::version),
                          models::field("majorver", &Browser::majorver),
                          models::field("minorver", &Browser::minorver),
                          models::field("platform", &Browser::platform),
                          models::field("ismobiledevice", &Browser::ismobiledevice),
                          models::field("istablet", &Browser::istablet),
                          models::field("device_type", &Browser::deviceType),
                          models::field("device_pointing_method", &Browser::devicePointingMethod)};
    }
    // Compares the base and then the members in declaration order, stopping at the first
    // difference. A member added to the struct joins the comparison by itself, but the key table
    // knows it only once fields() lists it.
    bool operator==(const Browser&) const = default;
};

// The client's network location.
struct Client : models::Record<Client> {
    models::Text ip;
    models::Text country;
    models::Text continent;
    models::Text continentName;
    models::Text isp;

    static constexpr auto fields() {
        return std::tuple{models::field("ip", &Client::ip), models::field("country", &Client::country),
                          models::field("continent", &Client::continent),
                          models::field("continent_name", &Client::continentName),
                          models::field("isp", &Client::isp)};
    }
    bool operator==(const Client&) const = default;
};

// The media server recommended for the client. Its "id" is text (a whole number in VodServers);
// every media address is "https://" + "domain" + an episode's "fileHttpUrl".
struct Bestserverinfo : models::Record<Bestserverinfo> {
    // Matching this server against an entry of vodServers needs a conversion first: "3" here
    // corresponds to 3 there.
    models::Text id;
    models::Text eth;
    models::Text ethaddr;
    // The address formula puts no separator after this part, so the slash has to come from one of
    // the two strings: "d" and "/m/1" give "d/m/1".
    models::Text domain;
    models::Text servername;
    models::Text host;
    // Browser and Client have to stay above this struct, because their names must be declared
    // before they can be used here.
    models::Rec<Browser> browser;
    models::Rec<Client> client;

    static constexpr auto fields() {
        return std::tuple{models::field("id", &Bestserverinfo::id),
                          models::field("eth", &Bestserverinfo::eth),
                          models::field("ethaddr", &Bestserverinfo::ethaddr),
                          models::field("domain", &Bestserverinfo::domain),
                          models::field("servername", &Bestserverinfo::servername),
                          models::field("host", &Bestserverinfo::host),
                          models::field("browser", &Bestserverinfo::browser),
                          models::field("client", &Bestserverinfo::client)};
    }
    bool operator==(const Bestserverinfo&) const = default;
};

// One video-on-demand server.
struct VodServers : models::Record<VodServers> {
    models::Int id;
    models::Text code;
    models::Text country;
    models::Text domain;
    models::Text ftpserver;
    models::Int isDefault;
    models::Int isUsed;
    models::Text servername;
    models::Text androidHost;
    models::Text iosHost;

    // The keys mix two styles within one record, "isDefault" beside "android_host", so a key can't
    // be derived from its member's name and has to be copied from the reply.
    static constexpr auto fields() {
        return std::tuple{models::field("id", &VodServers::id),
                          models::field("code", &VodServers::code),
                          models::field("country", &VodServers::country),
                          models::field("domain", &VodServers::domain),
                          models::field("ftpserver", &VodServers::ftpserver),
                          models::field("isDefault", &VodServers::isDefault),
                          models::field("isUsed", &VodServers::isUsed),
                          models::field("servername", &VodServers::servername),
                          models::field("android_host", &VodServers::androidHost),
                          models::field("ios_host", &VodServers::iosHost)};
    }
    bool operator==(const VodServers&) const = default;
};

// The keys of an episode: the video episode has "fileHlsUrl" between the head and the tail.
struct EpisodeMembers {
    // This struct is no Record and has no table of its own. Record needs the final type as its
    // argument, so Mp3list and Mp4list each name their own Record base and take only the data from
    // here.
    models::Int id;
    models::Text category;
    models::Text mediatype;
    models::Text itemid;
    // The parent id is Text while the two child ids after it are Int; Subtable splits menuidparent
    // and menuidchild the same way.
    models::Text itemidparent;
    models::Int itemidchild;
    models::Int itemidchildren;
    models::Text voice;
    models::Text mediapath;
    models::Text poster;
    // Only the last part of an address; it can't be opened without the domain of Bestserverinfo.
    models::Text fileHttpUrl;
    models::Text mediatime;
    models::Text titleshow;
    models::Text titlefull;
    models::Text title;
    // The defaulted comparisons of Mp3list and Mp4list use this one for their inherited part.
    bool operator==(const EpisodeMembers&) const = default;
};

// R is the final record, Mp3list or Mp4list. Although the pointers are taken through R, the type
// of &R::id is still a pointer to a member of EpisodeMembers, because the member is declared
// there. A joined table can therefore mix pointers into the base with pointers into the record,
// and both kinds apply to an object of type R.
template <class R>
constexpr auto episodeHeadFields() {
    // These ten entries stop at "poster" because the video table inserts its extra key right after
    // it. A key added to both kinds of episode belongs in this half or in the tail, never in both,
    // or it would appear twice in the joined table.
    return std::tuple{models::field("id", &R::id),
                      models::field("category", &R::category),
                      models::field("mediatype", &R::mediatype),
                      models::field("itemid", &R::itemid),
                      models::field("itemidparent", &R::itemidparent),
                      models::field("itemidchild", &R::itemidchild),
                      models::field("itemidchildren", &R::itemidchildren),
                      models::field("voice", &R::voice),
                      models::field("mediapath", &R::mediapath),
                      models::field("poster", &R::poster)};
}

// The remaining five keys, kept apart from the head so that a record can put keys of its own in
// between. Together the two halves cover the fifteen members of EpisodeMembers.
template <class R>
constexpr auto episodeTailFields() {
    return std::tuple{models::field("fileHttpUrl", &R::fileHttpUrl),
                      models::field("mediatime", &R::mediatime), models::field("titleshow", &R::titleshow),
                      models::field("titlefull", &R::titlefull), models::field("title", &R::title)};
}

// One audio episode.
struct Mp3list : models::Record<Mp3list>, EpisodeMembers {
    static constexpr auto fields() {
        // The record has to be named explicitly, since the helpers take no arguments to deduce it
        // from. Ten head entries and five tail entries make a table of fifteen.
        return std::tuple_cat(episodeHeadFields<Mp3list>(), episodeTailFields<Mp3list>());
    }
    // With no members of its own, two audio episodes are compared through their bases alone.
    bool operator==(const Mp3list&) const = default;
};

// One video episode.
struct Mp4list : models::Record<Mp4list>, EpisodeMembers {
    // Declared here, it comes after all inherited members in the comparison, although its key
    // stands in the middle of the table.
    models::Text fileHlsUrl;

    static constexpr auto fields() {
        // std::tuple_cat joins tuples only, so the single entry is wrapped in one. The result has
        // 10 + 1 + 5 = 16 entries: counted from zero, "fileHlsUrl" is entry 10 and "fileHttpUrl"
        // entry 11, whereas "fileHttpUrl" is entry 10 for an audio episode.
        return std::tuple_cat(episodeHeadFields<Mp4list>(),
                              std::tuple{models::field("fileHlsUrl", &Mp4list::fileHlsUrl)},
                              episodeTailFields<Mp4list>());
    }
    bool operator==(const Mp4list&) const = default;
};

// The series' text document; "jingwencontent" is its HTML.
struct Doc : models::Record<Doc> {
    // The keys title, itemid, titlefull and mediatype also occur in an episode, but the document
    // has its own set of keys in its own order, so it declares them itself instead of deriving
    // from EpisodeMembers.
    models::Text title;
    models::Text itemidtitle;
    models::Text pagetitle;
    models::Text mp4DownloadSingle;
    models::Text mp3DownloadSingle;
    models::Text docDownload;
    models::Text pdfDownload;
    models::Text itemid;
    // Markup rather than plain text, so a view that shows it has to render it or strip the tags.
    models::Text jingwencontent;
    models::Text jingwencontentsource;
    models::Int txt;
    models::Text titlefull;
    models::Text mediatype;
    models::Text intro;
    models::Text coverImage;
    // The spelling follows the key in fields(), where each letter counts for the match with the
    // reply.
    models::Text jiPdfDonwload;

    static constexpr auto fields() {
        return std::tuple{models::field("title", &Doc::title),
                          models::field("itemidtitle", &Doc::itemidtitle),
                          models::field("pagetitle", &Doc::pagetitle),
                          models::field("mp4_download_single", &Doc::mp4DownloadSingle),
                          models::field("mp3_download_single", &Doc::mp3DownloadSingle),
                          models::field("doc_download", &Doc::docDownload),
                          models::field("pdf_download", &Doc::pdfDownload),
                          models::field("itemid", &Doc::itemid),
                          models::field("jingwencontent", &Doc::jingwencontent),
                          models::field("jingwencontentsource", &Doc::jingwencontentsource),
                          models::field("txt", &Doc::txt),
                          models::field("titlefull", &Doc::titlefull),
                          models::field("mediatype", &Doc::mediatype),
                          models::field("intro", &Doc::intro),
                          models::field("coverImage", &Doc::coverImage),
                          models::field("ji_pdf_donwload", &Doc::jiPdfDonwload)};
    }
    bool operator==(const Doc&) const = default;
};

// The link between a series and a category.
struct Pivot : models::Record<Pivot> {
    models::Int subtableId;
    models::Int categoryNewId;

    // JSON names are case-sensitive, so the capitals in "CategoryNew_id" matter even though its
    // neighbour is all lower case.
    static constexpr auto fields() {
        return std::tuple{models::field("subtable_id", &Pivot::subtableId),
                          models::field("CategoryNew_id", &Pivot::categoryNewId)};
    }
    bool operator==(const Pivot&) const = default;
};

// The keys of a category.
struct CategoryMembers {
    // Plain data without a Record base, for the same reason as EpisodeMembers.
    // lecture_halls::Category reads "TARVO_ID" and "TARVO_NAME" into members of the same types, so
    // a change of type here should be checked against it.
    models::Int tarvoId;
    models::Int isShow;
    models::Text tarvoName;
    models::Text postAt;
    models::Int tarvoParentId;
    models::Int level;
    models::Int tarvoorder;
    // Needed by the defaulted comparisons of the two category records, which compare this base as
    // a whole.
    bool operator==(const CategoryMembers&) const = default;
};

// The seven keys common to both category records, with R as the final record. They form one block,
// because the record that adds a key appends it at the end and needs no split into head and tail.
template <class R>
constexpr auto categoryFields() {
    return std::tuple{models::field("TARVO_ID", &R::tarvoId),
                      models::field("isShow", &R::isShow),
                      models::field("TARVO_NAME", &R::tarvoName),
                      models::field("postAt", &R::postAt),
                      models::field("TARVO_PARENT_ID", &R::tarvoParentId),
                      models::field("level", &R::level),
                      models::field("tarvoorder", &R::tarvoorder)};
}

// A parent category of the series.
struct Newcategoryparents : models::Record<Newcategoryparents>, CategoryMembers {
    // The shared table is the whole table here. The type still has to exist separately, because
    // its Record base is bound to it and because its entries have no "pivot".
    static constexpr auto fields() { return categoryFields<Newcategoryparents>(); }
    bool operator==(const Newcategoryparents&) const = default;
};

// A category that holds the series, with its link to it.
struct New_categories : models::Record<New_categories>, CategoryMembers {
    // Present only in this kind of category; the entries of newcategoryparents have no such
    // member.
    models::Rec<Pivot> pivot;

    static constexpr auto fields() {
        // Seven shared entries and this one make eight, with "pivot" last.
        return std::tuple_cat(categoryFields<New_categories>(),
                              std::tuple{models::field("pivot", &New_categories::pivot)});
    }
    bool operator==(const New_categories&) const = default;
};

// The series record.
struct Subtable : models::Record<Subtable> {
    // The members and the table below list the same 44 keys in the same order, which makes a
    // missing entry easy to find. lecture_halls::SeriesRow reads nine of these keys with the same
    // types, so a key or type changed here has to be compared with that record too.
    models::Int id;
    models::Text menuid;
    models::Text menuidparent;
    models::Int menuidchild;
    models::Text voice;
    models::Text title;
    models::Text speechmaker;
    models::Text speechdate;
    models::Text speechplace;
    models::Int numbers;
    models::Int numbersManual;
    models::Int hits;
    models::Text comments;
    models::Int txt;
    models::Int mp3;
    models::Int wmv;
    models::Int hiwmv;
    // Jiangtanginfo has members named mp3 and mp4 as well. The choice between the episode lists
    // goes by the mp4 there, not by this one.
    models::Int mp4;
    models::Int himp4;
    models::Int stb;
    models::Int rmvb;
    models::Int flv;
    models::Int avi;
    models::Int m2p;
    models::Int xml;
    models::Int nlf;
    models::Int tcf;
    models::Int vcd;
    models::Int dvd;
    models::Int hdtv;
    models::Text logo;
    models::Int image;
    models::Text updatetime;
    models::Text updateman;
    models::Int ispublic;
    models::Int flag;
    // Holds one category number, whereas newCategories can hold several categories for the same
    // series.
    models::Int categoryTarvoId;
    models::Text titlegb;
    models::Text titlegbAt;
    // A separate key from "voice" above; the two differ by one letter, and both are Text, so the
    // compiler would not notice a mix-up.
    models::Text voices;
    models::Text titlealt;
    models::Text titlegbalt;
    models::Int topspeech;
    // The one nested member of the series record. Its elements carry their own Pivot, so the link
    // data is read from each element and not from the series.
    models::List<New_categories> newCategories;

    // Swapping two pointers of the same type here, such as those of titlegb and titlegbalt, would
    // compile and silently put each text into the wrong member, so a new entry should be checked
    // key against member.
    static constexpr auto fields() {
        return std::tuple{models::field("id", &Subtable::id),
                          models::field("menuid", &Subtable::menuid),
                          models::field("menuidparent", &Subtable::menuidparent),
                          models::field("menuidchild", &Subtable::menuidchild),
                          models::field("voice", &Subtable::voice),
                          models::field("title", &Subtable::title),
                          models::field("speechmaker", &Subtable::speechmaker),
                          models::field("speechdate", &Subtable::speechdate),
                          models::field("speechplace", &Subtable::speechplace),
                          models::field("numbers", &Subtable::numbers),
                          models::field("numbers_manual", &Subtable::numbersManual),
                          models::field("hits", &Subtable::hits),
                          models::field("comments", &Subtable::comments),
                          models::field("txt", &Subtable::txt),
                          models::field("mp3", &Subtable::mp3),
                          models::field("wmv", &Subtable::wmv),
                          models::field("hiwmv", &Subtable::hiwmv),
                          models::field("mp4", &Subtable::mp4),
                          models::field("himp4", &Subtable::himp4),
                          models::field("stb", &Subtable::stb),
                          models::field("rmvb", &Subtable::rmvb),
                          models::field("flv", &Subtable::flv),
                          models::field("avi", &Subtable::avi),
                          models::field("m2p", &Subtable::m2p),
                          models::field("xml", &Subtable::xml),
                          models::field("nlf", &Subtable::nlf),
                          models::field("tcf", &Subtable::tcf),
                          models::field("vcd", &Subtable::vcd),
                          models::field("dvd", &Subtable::dvd),
                          models::field("hdtv", &Subtable::hdtv),
                          models::field("logo", &Subtable::logo),
                          models::field("image", &Subtable::image),
                          models::field("updatetime", &Subtable::updatetime),
                          models::field("updateman", &Subtable::updateman),
                          models::field("ispublic", &Subtable::ispublic),
                          models::field("flag", &Subtable::flag),
                          models::field("category_TARVO_ID", &Subtable::categoryTarvoId),
                          models::field("titlegb", &Subtable::titlegb),
                          models::field("titlegb_at", &Subtable::titlegbAt),
                          models::field("voices", &Subtable::voices),
                          models::field("titlealt", &Subtable::titlealt),
                          models::field("titlegbalt", &Subtable::titlegbalt),
                          models::field("topspeech", &Subtable::topspeech),
                          models::field("new_categories", &Subtable::newCategories)};
    }
    bool operator==(const Subtable&) const = default;
};

// The series information. "mp4" 1 plays from "mp4list", any other value from "mp3list";
// "playlistindex" is the position of the asked-for episode in that list.
struct Jiangtanginfo : models::Record<Jiangtanginfo> {
    models::Text autocode;
    // The list of servers; the recommended one is not marked by its place here but comes
    // separately, as bestserverinfo in VideoPlay.
    models::List<VodServers> vodServers;
    models::Text liveReportName;
    models::Text liveReportUrl;
    models::Rec<Subtable> subtable;
    // These stand beside the series, while the categories that hold it are inside subtable as
    // newCategories.
    models::List<Newcategoryparents> newcategoryparents;
    models::Int mp3;
    models::List<Mp3list> mp3list;
    // This value alone picks the list: with mp4 1 the videos are played even if mp3 is also 1, and
    // with mp4 0 or 2 the audio list is used, whatever mp3 says.
    models::Int mp4;
    models::List<Mp4list> mp4list;
    models::Text pid;
    models::Text cid;
    // The number means nothing until mp4 has picked the list, and the struct sets no bound on it.
    // A position that fits ten videos can lie past the end of three audio episodes, so it has to
    // be compared with the size of the chosen list before use.
    models::Int playlistindex;
    models::Rec<Doc> doc;

    static constexpr auto fields() {
        return std::tuple{models::field("autocode", &Jiangtanginfo::autocode),
                          models::field("vodServers", &Jiangtanginfo::vodServers),
                          models::field("liveReportName", &Jiangtanginfo::liveReportName),
                          models::field("liveReportUrl", &Jiangtanginfo::liveReportUrl),
                          models::field("subtable", &Jiangtanginfo::subtable),
                          models::field("newcategoryparents", &Jiangtanginfo::newcategoryparents),
                          models::field("mp3", &Jiangtanginfo::mp3),
                          models::field("mp3list", &Jiangtanginfo::mp3list),
                          models::field("mp4", &Jiangtanginfo::mp4),
                          models::field("mp4list", &Jiangtanginfo::mp4list),
                          models::field("pid", &Jiangtanginfo::pid),
                          models::field("cid", &Jiangtanginfo::cid),
                          models::field("playlistindex", &Jiangtanginfo::playlistindex),
                          models::field("doc", &Jiangtanginfo::doc)};
    }
    bool operator==(const Jiangtanginfo&) const = default;
};

// The root record, defined last because it names the records above. The server and the series are
// siblings here, so building a media address takes data from both branches: the domain from
// bestserverinfo and the file part from an episode in jiangtanginfo.
struct VideoPlay : models::Record<VideoPlay> {
    models::Int code;
    models::Text message;
    models::Rec<Bestserverinfo> bestserverinfo;
    models::Rec<Jiangtanginfo> jiangtanginfo;

    // Only the four top-level keys are listed; the keys of the nested objects come from the tables
    // of Bestserverinfo and Jiangtanginfo.
    static constexpr auto fields() {
        return std::tuple{models::field("code", &VideoPlay::code),
                          models::field("message", &VideoPlay::message),
                          models::field("bestserverinfo", &VideoPlay::bestserverinfo),
                          models::field("jiangtanginfo", &VideoPlay::jiangtanginfo)};
    }
    bool operator==(const VideoPlay&) const = default;
};

}  // namespace video_play

// The readers and writers of these records are compiled once, in video_play.cpp.
extern template struct models::Record<video_play::Browser>;
// These lines stand outside video_play because an explicit instantiation has to be in a namespace
// that encloses models::Record, here the global one.
extern template struct models::Record<video_play::Client>;
extern template struct models::Record<video_play::Bestserverinfo>;
extern template struct models::Record<video_play::VodServers>;
// EpisodeMembers and CategoryMembers have no line in this list, since neither is a Record.
extern template struct models::Record<video_play::Mp3list>;
extern template struct models::Record<video_play::Mp4list>;
extern template struct models::Record<video_play::Doc>;
extern template struct models::Record<video_play::Pivot>;
extern template struct models::Record<video_play::Newcategoryparents>;
extern template struct models::Record<video_play::New_categories>;
extern template struct models::Record<video_play::Subtable>;
extern template struct models::Record<video_play::Jiangtanginfo>;
// The list has to match the one in video_play.cpp: a line only here leads to unresolved symbols
// when the record is used, and a line only there lets other sources instantiate the members again.
extern template struct models::Record<video_play::VideoPlay>;
