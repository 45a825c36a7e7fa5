// The tree builder's loop, written once for every tree it fills: start tags, content, text runs, verbatim
// sections and the closing of elements by end tags. The trees: a document's element tree
// (xmldoc/element_from_text.cpp), the package probe's open names (entry/version_probe_tree.h), resver's notes
// on the root's start tag (tools/resver/root_start_tag.cpp), and the parse tree of ParseXmlText
// (xmlparser/reference/xml_builder.cpp). To change the grammar, change this file and the tokenizer
// (xml_token_scan.h); to fill another kind of tree, write a Tree.
//
// The Tree contract: everything a tree is told, and everything it may use. A tree type `Tree` provides, for
// its handle type `Tree::Node` (copied freely, compared with ==; a default-made Node is no element):
//   const char16_t* Name(Node) const       the element's decoded name, NUL-terminated; null for the top level
//   bool IsPi(Node) const                  whether the element was opened with "<?"
//   Node Parent(Node)                      the element that holds it; asked only of an element that has
//                                          closed, as the loop climbs out of it
//   Node AddElement(Node parent, const char16_t* rawName, size_t length, bool isPi)
//   bool AddAttribute(Node, const char16_t* rawName, size_t nameLength, const char16_t* rawValue,
//                     size_t valueLength)      a null rawValue is an attribute without value
//   bool AddText(Node, const char16_t* rawText, size_t length)
//   bool AddVerbatim(Node, const XmlVerbatimSection*, const char16_t* content, size_t length)
// The loop starts in the Node given to Run or Begin, the top level, whose name is null.
//
// Raw strings are slices of the state's text, not NUL-terminated, valid during the call only, and decoded
// by the tree (DecodeXmlSliceInto) except a verbatim section's content. An add that returns a null Node or
// false stops the parse with XmlParseOutOfMemory: for want of memory, or because the tree has all it wants.
// A tree may raise an exception instead, which leaves the loop untouched by it.
//
// A tree that owns the text it is filled from may decode its strings over that text: the loop never reads
// again a unit it has gone past, except the raw slices of the add being called, and a raw slice always
// lies after the slices of earlier adds; so the units before a slice, from where the tree's last string
// ended, are the tree's to overwrite. Such a tree may read the state's `text` and how far the loop has read
// (XmlParsePosition), so that it can count their line breaks first (XmlLineCensus) and still locate an
// error in the original text. Nothing else of the state is a tree's.
//
// A streamed loop (`Streamed` true) reads a text that arrives in windows: the state's text is a window of
// the whole, NUL-terminated after its last unit and padded for the scans (platform::kScanPadding), and
// SetWindow says whether the whole text ends there. When a token, a text run or a verbatim section reaches
// the end of a window that the text goes on beyond, the loop stops short of it (Suspended) with nothing of
// it taken; the reader then moves the text (keeping the units from KeepFrom on), appends more and calls Go
// again, and the parse goes on exactly as over the whole text. A streamed tree is told of elements and
// attributes only: AddText and AddVerbatim are never called, so it needs neither, and Name is only ever
// asked of the element the loop is in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "xmlparser/xml_chars.h"
#include "xmlparser/xml_parse_tables.h"
#include "xmlparser/xml_token_scan.h"
#include "xmlparser/xml_tokenizer.h"

namespace xml_build {

// How far past the cursor it leaves a scan of one token may have looked: at most the longest opening
// string of a verbatim section (9 units, "<![CDATA[") less the unit it consumed. A token that leaves at least
// this many units before the end of a window was read exactly as in the whole text.
inline constexpr std::size_t kTokenLookahead = 16;

inline bool Fail(XmlParseState* state, XmlParseErrorCode code) {
    state->error = code;
    return false;
}

// What one token did to the element being read.
enum class Step {
    Continue,      // keep reading this element in the same mode
    Stop,          // an error was recorded
    EnterContent,  // the start tag ended with ">"
    OpenedChild,   // a child element was appended; read it next
    Closed,        // the element is closed (by "/>", its end tag, or implicitly)
    Suspend,       // streamed: the window ends before what comes next; the cursor is where to go on
};

// What a suspended streamed loop was in the middle of.
enum class Pause {
    None,      // between tokens
    TextRun,   // a text run, which goes on at the cursor
    Verbatim,  // a verbatim section, whose closing string is looked for from the cursor on
};

inline Step StopWith(XmlParseState* state, XmlParseErrorCode code) {
    Fail(state, code);
    return Step::Stop;
}

// Where a start tag stands after the element's name.
enum class TagState {
    ExpectingName,  // an attribute name, or the end of the tag
    AfterName,      // an attribute name has been read: "=", another name, or the end of the tag
    AfterEquals,    // "=" has been read: the value
};

// The start tag after the element's name. It is always finished before any child begins, so one of these
// serves every element of the parse.
struct StartTag {
    TagState state;
    const char16_t* name;  // the pending attribute name, in the text; only after a name or "="
    std::size_t nameLength;
};

// A run begins at its first token, widened back over the spaces (U+0020 only) standing right before it.
// No token ends in a space, so the widening never re-reads what an earlier run covered.
inline const char16_t* TextRunStart(const XmlParseState* state, const char16_t* firstToken) {
    const char16_t* start = firstToken;
    while (start > state->text && start[-1] == u' ') --start;
    return start;
}

// Finds the end of a verbatim section whose opening string has just been consumed. False when the closing
// string is missing; otherwise the content is [state cursor, *closeAt) and the text goes on at *after.
inline bool FindVerbatimEnd(const XmlParseState* state, const XmlVerbatimSection* verbatim,
                            const char16_t** closeAt, const char16_t** after) {
    const char16_t* at = state->cursor;
    // The closing strings are a few units long, so this search stays linear in the section's length.
    for (;; ++at) {
        *after = MatchXmlPrefix(at, verbatim->close, XmlCase::Exact);
        if (*after != nullptr || *at == 0) break;
    }
    *closeAt = at;
    return *after != nullptr;
}

template <class Tree, bool Streamed = false>
class BuildLoop {
public:
    using Node = typename Tree::Node;

    BuildLoop(Tree& tree, XmlParseState* state) : tree_(tree), state_(state) {}

    // See ParseXmlContent.
    bool Run(Node node) {
        Begin(node);
        return Go();
    }

    // Makes `node` the element the loop reads, as Run does, for a streamed loop to Go.
    void Begin(Node node) {
        // The root has no start tag; every other element arrives here just after its name.
        at_ = Place{node, node, state_->topLevel != 0, StartTag{TagState::ExpectingName, nullptr, 0}, nullptr,
                    Pause::None, nullptr, true};
        state_->topLevel = 0;
    }

    // Streamed: the state's text holds `length` units of the whole text, and the whole text ends after
    // them when `final`.
    void SetWindow(std::size_t length, bool final) {
        static_assert(Streamed, "only a streamed loop reads windows");
        windowEnd_ = state_->text + length;
        windowFinal_ = final;
        // A cursor past this has read too near the end of the window; never, in the window that ends the text.
        const auto end = reinterpret_cast<uintptr_t>(windowEnd_);
        cutAfter_ = final ? UINTPTR_MAX : end - (end > kLookaheadBytes ? kLookaheadBytes : end);
    }

    // Reads from where the loop stands; the result is Run's. A streamed loop may stop with false and
    // Suspended() instead, before anything that the window does not hold whole.
    bool Go() {
        // The elements opened inside the outermost one are read by this same loop: `node` descends into a
        // new child and climbs back through the parents when it closes, so the stack never grows with
        // nesting.
        Node node = at_.node;
        bool inContent = at_.inContent;
        StartTag tag = at_.tag;
        const char16_t* runStart = at_.runStart;  // the open text run; never open while a start tag is read
        suspended_ = false;
        if constexpr (Streamed) {
            if (at_.pause != Pause::None) {
                const Step step = FinishPaused();
                if (step == Step::Suspend) return Suspend(node, inContent, tag, runStart);
                if (step == Step::Stop) return false;
            }
        }
        for (;;) {
            if constexpr (Streamed) stepStart_ = state_->cursor;
            const XmlToken token = xml_scan::NextToken<Streamed>(state_);
            if (Cut()) return Suspend(node, inContent, tag, runStart);
            // The end of the text ends every open element without error; a pending attribute name and an
            // open text run are dropped.
            if (token.kind == XmlTokenEnd) return false;
            Node child{};
            const Step step = inContent ? ReadContentToken(node, &runStart, token, &child)
                                        : ReadStartTagToken(node, &tag, token);
            switch (step) {
                case Step::Continue:
                    break;
                case Step::Stop:
                    return false;
                case Step::Suspend:
                    return Suspend(node, inContent, tag, runStart);
                case Step::EnterContent:
                    inContent = true;
                    break;
                case Step::OpenedChild:
                    node = child;
                    inContent = false;
                    tag = StartTag{TagState::ExpectingName, nullptr, 0};
                    break;
                case Step::Closed:
                    // Climb while the closed element's parent is closed as well by a pending end tag.
                    for (;;) {
                        if (node == at_.outermost) return true;
                        node = tree_.Parent(node);
                        if (state_->pendingEndLength == 0) break;
                        if (!ResolvePendingEnd(node)) return false;
                    }
                    inContent = true;  // the parent's run was closed before the child opened
                    break;
            }
        }
    }

    // Streamed: whether the last Go stopped for want of text.
    bool Suspended() const { return suspended_; }

    // Streamed, while suspended: the first unit of the text that the loop may still read or refer to. Units
    // before it may go when the text moves.
    std::size_t KeepFrom() const {
        const char16_t* first = state_->cursor;
        if (at_.tag.state != TagState::ExpectingName && at_.tag.name < first) first = at_.tag.name;
        // A text run that goes on looks at the unit before its cursor.
        const auto index = static_cast<std::size_t>(first - state_->text);
        return index > 0 ? index - 1 : 0;
    }

    // Streamed, while suspended: the text now lies at `text`, without its first `dropped` units.
    void MoveText(const char16_t* text, std::size_t dropped) {
        const auto moved = [&](const char16_t* p) { return text + (p - state_->text) - dropped; };
        if (at_.tag.state != TagState::ExpectingName) at_.tag.name = moved(at_.tag.name);
        state_->cursor = moved(state_->cursor);
        state_->text = text;
    }

    // See AddXmlVerbatim.
    bool AddVerbatim(Node node, const XmlVerbatimSection* verbatim) {
        const char16_t* closeAt = nullptr;
        const char16_t* after = nullptr;
        if (!FindVerbatimEnd(state_, verbatim, &closeAt, &after)) return Fail(state_, XmlErrorUnmatchedEndTag);
        const char16_t* from = state_->cursor;
        if (!tree_.AddVerbatim(node, verbatim, from, static_cast<std::size_t>(closeAt - from))) {
            return Fail(state_, XmlParseOutOfMemory);
        }
        state_->cursor = after;
        return true;
    }

private:
    // Where a loop stands between two calls of Go.
    struct Place {
        Node outermost;
        Node node;
        bool inContent;
        StartTag tag;
        const char16_t* runStart;
        Pause pause;
        const XmlVerbatimSection* verbatim;  // the paused verbatim section's row
        bool runFresh;  // a paused text run has not got past its first unit
    };

    bool Suspend(Node node, bool inContent, const StartTag& tag, const char16_t* runStart) {
        at_.node = node;
        at_.inContent = inContent;
        at_.tag = tag;
        at_.runStart = runStart;
        suspended_ = true;
        return false;
    }

    // Streamed: true when the token just read may not be what the whole text has there, because its scan
    // came too near the end of a window that the text goes on beyond. The loop then goes back to the start
    // of the step (a token read past the window's end may have recorded an unmatched quote).
    bool Cut() {
        if constexpr (Streamed) {
            if (!ReadTooFar()) return false;
            state_->cursor = stepStart_;
            state_->error = XmlErrorNone;
            return true;
        } else {
            return false;
        }
    }

    // Streamed: whether the cursor has come within kTokenLookahead of the end of a window that the text goes
    // on beyond, so that what was just read may not be what the whole text has there.
    bool ReadTooFar() const { return reinterpret_cast<uintptr_t>(state_->cursor) > cutAfter_; }

    // Streamed: the place in the window before which a scan that ran to its end has read every unit with
    // what follows it in the whole text; the scan goes on from there.
    const char16_t* SafeEnd(const char16_t* scanStart, std::size_t reach) const {
        return windowEnd_ - scanStart > static_cast<std::ptrdiff_t>(reach) ? windowEnd_ - reach : scanStart;
    }

    // Streamed: skips the rest of a text run. Suspends, paused inside the run, when the scan came too near
    // the window's end.
    Step SkipRun(bool fresh) {
        const char16_t* const scanStart = state_->cursor;
        xml_scan::SkipTextRunTokens<true>(state_, !fresh);
        if (!ReadTooFar()) {
            at_.pause = Pause::None;
            return Step::Continue;
        }
        state_->cursor = SafeEnd(scanStart, kTokenLookahead);
        at_.pause = Pause::TextRun;
        at_.runFresh = fresh && state_->cursor == scanStart;
        return Step::Suspend;
    }

    // Streamed: passes over the rest of a verbatim section, up to and including its closing string.
    Step SkipVerbatim(const XmlVerbatimSection* verbatim) {
        const char16_t* closeAt = nullptr;
        const char16_t* after = nullptr;
        if (FindVerbatimEnd(state_, verbatim, &closeAt, &after)) {
            state_->cursor = after;
            at_.pause = Pause::None;
            return Step::Continue;
        }
        if (windowFinal_) return StopWith(state_, XmlErrorUnmatchedEndTag);
        // Every place at which the closing string could still begin is looked at again.
        std::size_t closeLength = 0;
        while (verbatim->close[closeLength] != 0) ++closeLength;
        state_->cursor = SafeEnd(state_->cursor, closeLength > 0 ? closeLength - 1 : 0);
        at_.pause = Pause::Verbatim;
        at_.verbatim = verbatim;
        return Step::Suspend;
    }

    // Streamed: goes on with the text run or verbatim section that a suspension interrupted.
    Step FinishPaused() {
        return at_.pause == Pause::TextRun ? SkipRun(at_.runFresh) : SkipVerbatim(at_.verbatim);
    }

    // `value` null appends the attribute without a value (an empty one). Name and value are decoded
    // straight from the text.
    bool AppendAttribute(Node node, const StartTag& tag, const char16_t* value, std::size_t valueLength) {
        if (!tree_.AddAttribute(node, tag.name, tag.nameLength, value, valueLength)) {
            return Fail(state_, XmlParseOutOfMemory);
        }
        return true;
    }

    // A processing instruction's "?>" leaves its "?" on the last word before ">"; it is not part of the
    // value or name.
    std::size_t WithoutPiQuestionMark(Node node, const char16_t* word, std::size_t length) const {
        if (tree_.IsPi(node) && length > 0 && word[length - 1] == u'?') return length - 1;
        return length;
    }

    Step ReadStartTagToken(Node node, StartTag* tag, const XmlToken& token) {
        switch (tag->state) {
            case TagState::ExpectingName:
                if (token.kind == XmlTokenWord) {
                    *tag = StartTag{TagState::AfterName, token.start, token.length};
                    return Step::Continue;
                }
                if (token.kind == XmlTokenTagClose) return Step::EnterContent;
                if (token.kind == XmlTokenEmptyTagClose) return Step::Closed;
                break;
            case TagState::AfterName:
                if (token.kind == XmlTokenWord) {
                    if (!AppendAttribute(node, *tag, nullptr, 0)) return Step::Stop;
                    *tag = StartTag{TagState::AfterName, token.start, token.length};
                    return Step::Continue;
                }
                if (token.kind == XmlTokenEquals) {
                    tag->state = TagState::AfterEquals;
                    return Step::Continue;
                }
                if (token.kind == XmlTokenTagClose || token.kind == XmlTokenEmptyTagClose) {
                    tag->nameLength = WithoutPiQuestionMark(node, tag->name, tag->nameLength);
                    if (tag->nameLength > 0 && !AppendAttribute(node, *tag, nullptr, 0)) return Step::Stop;
                    return token.kind == XmlTokenTagClose ? Step::EnterContent : Step::Closed;
                }
                break;
            case TagState::AfterEquals:
                if (token.kind == XmlTokenWord || token.kind == XmlTokenQuoted) {
                    // Quote marks stay in the raw value; decoding decides which of them go.
                    const std::size_t length = WithoutPiQuestionMark(node, token.start, token.length);
                    if (!AppendAttribute(node, *tag, token.start, length)) return Step::Stop;
                    tag->state = TagState::ExpectingName;
                    return Step::Continue;
                }
                break;
        }
        return StopWith(state_, XmlErrorUnexpectedToken);
    }

    // Cuts the open run, if any, from the text as one slice ending before `end` (the token that closes
    // it), without its trailing whitespace, and appends it as a text item. A streamed tree takes no text.
    bool CloseTextRun(Node node, const char16_t** runStart, const char16_t* end) {
        if constexpr (Streamed) {
            return true;
        } else {
            const char16_t* start = *runStart;
            if (start == nullptr) return true;
            *runStart = nullptr;
            while (end > start && IsXmlWhitespace(end[-1])) --end;
            if (!tree_.AddText(node, start, static_cast<std::size_t>(end - start))) {
                return Fail(state_, XmlParseOutOfMemory);
            }
            return true;
        }
    }

    // An end-tag name, read in place in the text, names an element when it begins with the element's
    // name; the root's null name is matched by every end tag. The comparison runs over the element's name
    // and stops at the first difference, so it never reads past the text's NUL.
    bool EndTagNames(const char16_t* endName, Node node, XmlCase rule) const {
        const char16_t* name = tree_.Name(node);
        return name == nullptr || MatchXmlPrefix(endName, name, rule) != nullptr;
    }

    Step ReadEndTag(Node node) {
        const XmlToken name = xml_scan::NextToken<Streamed>(state_);
        if (Cut()) return Step::Suspend;
        if (name.kind != XmlTokenWord) return StopWith(state_, XmlErrorMissingEndTagName);
        const XmlToken close = xml_scan::NextToken<Streamed>(state_);
        if (Cut()) return Step::Suspend;
        if (close.kind != XmlTokenTagClose) return StopWith(state_, XmlErrorMissingEndTagName);
        // The element it arrives in must be named exactly; otherwise the element is closed implicitly and
        // the name waits for an enclosing element.
        if (!EndTagNames(name.start, node, XmlCase::Exact)) {
            state_->pendingEndName = name.start;
            state_->pendingEndLength = name.length;
        }
        return Step::Closed;
    }

    Step OpenChild(Node node, bool isPi, Node* child) {
        const XmlToken name = xml_scan::NextToken<Streamed>(state_);
        if (Cut()) return Step::Suspend;
        if (name.kind != XmlTokenWord) return StopWith(state_, XmlErrorMissingStartTagName);
        *child = tree_.AddElement(node, name.start, name.length, isPi);
        if (*child == Node{}) return StopWith(state_, XmlParseOutOfMemory);
        return Step::OpenedChild;
    }

    Step ReadContentToken(Node node, const char16_t** runStart, const XmlToken& token, Node* child) {
        switch (token.kind) {
            case XmlTokenWord:
            case XmlTokenQuoted:
            case XmlTokenEquals:
                // The run goes on through the words, "=" and whitespace that follow, and takes them as a
                // slice of the text when it closes, so they are skipped without being read one by one.
                if constexpr (Streamed) {
                    return SkipRun(true);
                } else {
                    if (*runStart == nullptr) *runStart = TextRunStart(state_, token.start);
                    xml_scan::SkipTextRunTokens(state_);
                    return Step::Continue;
                }
            case XmlTokenTagOpen:
            case XmlTokenPiOpen:
                if (!CloseTextRun(node, runStart, token.start)) return Step::Stop;
                return OpenChild(node, token.kind == XmlTokenPiOpen, child);
            case XmlTokenEndTagOpen:
                if (!CloseTextRun(node, runStart, token.start)) return Step::Stop;
                return ReadEndTag(node);
            case XmlTokenVerbatim:
                if (!CloseTextRun(node, runStart, token.start)) return Step::Stop;
                if constexpr (Streamed) {
                    return SkipVerbatim(token.verbatim);
                } else {
                    return AddVerbatim(node, token.verbatim) ? Step::Continue : Step::Stop;
                }
            default:
                return StopWith(state_, XmlErrorUnexpectedToken);
        }
    }

    // `node` has a child that just closed while an end tag is pending. The root matches no pending name;
    // any other element is looked for disregarding ASCII case. Either way `node` is closed too (true), and
    // the name stays pending for the next enclosing element when it did not match.
    bool ResolvePendingEnd(Node node) {
        if (tree_.Name(node) == nullptr) return Fail(state_, XmlErrorUnmatchedEndTag);
        if (EndTagNames(state_->pendingEndName, node, XmlCase::IgnoreAscii)) state_->pendingEndLength = 0;
        return true;
    }

    Tree& tree_;
    XmlParseState* state_;
    Place at_{};
    bool suspended_ = false;
    // Streamed only: the window, and where the step being read began.
    const char16_t* windowEnd_ = nullptr;
    bool windowFinal_ = true;
    uintptr_t cutAfter_ = UINTPTR_MAX;
    static constexpr uintptr_t kLookaheadBytes = kTokenLookahead * sizeof(char16_t);
    const char16_t* stepStart_ = nullptr;
};

}  // namespace xml_build
