// The tree builder: start tags, content, text runs, verbatim sections and the closing of elements by end
// tags, as one loop over the element being read.
#include "xmlparser/xml_builder.h"

#include <cstring>

#include "xmlparser/xml_alloc.h"
#include "xmlparser/xml_chars.h"
#include "xmlparser/xml_token_scan.h"

namespace {

struct Token {
    const char16_t* start;
    std::size_t length;
    XmlTokenKind kind;
    const XmlVerbatimSection* verbatim;
};

Token ReadToken(XmlParseState* state) {
    Token token{nullptr, 0, XmlTokenEnd, nullptr};
    token.start = xml_scan::NextToken(state, &token.length, &token.kind, &token.verbatim);
    return token;
}

bool Fail(XmlParseState* state, int32_t code) {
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
};

Step StopWith(XmlParseState* state, int32_t code) {
    Fail(state, code);
    return Step::Stop;
}

// The start tag after the element's name. It is always finished before any child begins, so one of these
// serves every element of the parse.
struct StartTag {
    int subState;  // 0: expecting an attribute name or the end; 1: after a name; 2: after "="
    const char16_t* name;  // the pending attribute name, in the text
    std::size_t nameLength;
};

// `value` null appends the attribute without a value (an empty one). Name and value are decoded straight
// from the text.
bool AppendAttribute(XmlParseState* state, XmlParseNode* node, const StartTag& tag, const char16_t* value,
                     std::size_t valueLength) {
    if (AddXmlAttributeSlice(node, tag.name, tag.nameLength, value, valueLength) == nullptr) {
        return Fail(state, XmlParseOutOfMemory);
    }
    return true;
}

// A processing instruction's "?>" leaves its "?" on the last word before ">"; it is not part of the value
// or name.
std::size_t WithoutPiQuestionMark(const XmlParseNode* node, const char16_t* word, std::size_t length) {
    if (node->isPi == 1 && length > 0 && word[length - 1] == u'?') return length - 1;
    return length;
}

Step ReadStartTagToken(XmlParseState* state, XmlParseNode* node, StartTag* tag, const Token& token) {
    switch (tag->subState) {
        case 0:
            if (token.kind == XmlTokenWord) {
                *tag = StartTag{1, token.start, token.length};
                return Step::Continue;
            }
            if (token.kind == XmlTokenTagClose) return Step::EnterContent;
            if (token.kind == XmlTokenEmptyTagClose) return Step::Closed;
            break;
        case 1:
            if (token.kind == XmlTokenWord) {
                if (!AppendAttribute(state, node, *tag, nullptr, 0)) return Step::Stop;
                *tag = StartTag{1, token.start, token.length};
                return Step::Continue;
            }
            if (token.kind == XmlTokenEquals) {
                tag->subState = 2;
                return Step::Continue;
            }
            if (token.kind == XmlTokenTagClose || token.kind == XmlTokenEmptyTagClose) {
                tag->nameLength = WithoutPiQuestionMark(node, tag->name, tag->nameLength);
                if (tag->nameLength > 0 && !AppendAttribute(state, node, *tag, nullptr, 0)) return Step::Stop;
                return token.kind == XmlTokenTagClose ? Step::EnterContent : Step::Closed;
            }
            break;
        default:
            if (token.kind == XmlTokenWord || token.kind == XmlTokenQuoted) {
                // Quote marks stay in the raw value; decoding decides which of them go.
                const std::size_t length = WithoutPiQuestionMark(node, token.start, token.length);
                if (!AppendAttribute(state, node, *tag, token.start, length)) return Step::Stop;
                tag->subState = 0;
                return Step::Continue;
            }
            break;
    }
    return StopWith(state, 7);
}

// A run begins at its first token, widened back over the spaces (U+0020 only) standing right before it.
// No token ends in a space, so the widening never re-reads what an earlier run covered.
const char16_t* TextRunStart(const XmlParseState* state, const char16_t* firstToken) {
    const char16_t* start = firstToken;
    while (start > state->text && start[-1] == u' ') --start;
    return start;
}

// Cuts the open run, if any, from the text as one slice ending before `end` (the token that closes it),
// without its trailing whitespace, and appends it as a text item.
bool CloseTextRun(XmlParseState* state, XmlParseNode* node, const char16_t** runStart, const char16_t* end) {
    const char16_t* start = *runStart;
    if (start == nullptr) return true;
    *runStart = nullptr;
    while (end > start && IsXmlWhitespace(end[-1])) --end;
    if (AddXmlTextSlice(node, start, static_cast<std::size_t>(end - start)) == nullptr) {
        return Fail(state, XmlParseOutOfMemory);
    }
    return true;
}

// An end-tag name, read in place in the text, names an element when it begins with the element's name;
// the root's null name is matched by every end tag. The comparison runs over the element's name and stops
// at the first difference, so it never reads past the text's NUL.
bool EndTagNames(const char16_t* endName, const XmlParseNode* node, XmlCase rule) {
    return node->name == nullptr || MatchXmlPrefix(endName, node->name, rule) != nullptr;
}

Step ReadEndTag(XmlParseState* state, XmlParseNode* node) {
    const Token name = ReadToken(state);
    if (name.kind != XmlTokenWord) return StopWith(state, 4);
    if (ReadToken(state).kind != XmlTokenTagClose) return StopWith(state, 4);
    // The element it arrives in must be named exactly; otherwise the element is closed implicitly and the
    // name waits for an enclosing element.
    if (!EndTagNames(name.start, node, XmlCase::Exact)) {
        state->pendingEndName = name.start;
        state->pendingEndLength = name.length;
    }
    return Step::Closed;
}

Step OpenChild(XmlParseState* state, XmlParseNode* node, int32_t isPi, XmlParseNode** child) {
    const Token name = ReadToken(state);
    if (name.kind != XmlTokenWord) return StopWith(state, 3);
    *child = AddXmlElementSlice(node, name.start, name.length, isPi);
    if (*child == nullptr) return StopWith(state, XmlParseOutOfMemory);
    return Step::OpenedChild;
}

Step ReadContentToken(XmlParseState* state, XmlParseNode* node, const char16_t** runStart, const Token& token,
                      XmlParseNode** child) {
    switch (token.kind) {
        case XmlTokenWord:
        case XmlTokenQuoted:
        case XmlTokenEquals:
            if (*runStart == nullptr) *runStart = TextRunStart(state, token.start);
            // The run goes on through the words, "=" and whitespace that follow, and takes them as a slice
            // of the text when it closes, so they are skipped without being read one by one.
            xml_scan::SkipTextRunTokens(state);
            return Step::Continue;
        case XmlTokenTagOpen:
        case XmlTokenPiOpen:
            if (!CloseTextRun(state, node, runStart, token.start)) return Step::Stop;
            return OpenChild(state, node, token.kind == XmlTokenPiOpen ? 1 : 0, child);
        case XmlTokenEndTagOpen:
            if (!CloseTextRun(state, node, runStart, token.start)) return Step::Stop;
            return ReadEndTag(state, node);
        case XmlTokenVerbatim:
            if (!CloseTextRun(state, node, runStart, token.start)) return Step::Stop;
            return AddXmlVerbatim(node, state, token.verbatim) ? Step::Continue : Step::Stop;
        default:
            return StopWith(state, 7);
    }
}

// `node` has a child that just closed while an end tag is pending. The root matches no pending name; any
// other element is looked for disregarding ASCII case. Either way `node` is closed too (true), and the
// name stays pending for the next enclosing element when it did not match.
bool ResolvePendingEnd(XmlParseState* state, const XmlParseNode* node) {
    if (node->name == nullptr) return Fail(state, 6);
    if (EndTagNames(state->pendingEndName, node, XmlCase::IgnoreAscii)) state->pendingEndLength = 0;
    return true;
}

}  // namespace

bool ParseXmlContent(XmlParseState* state, XmlParseNode* node) {
    // The elements opened inside `outermost` are read by this same loop: `node` descends into a new child
    // and climbs back through the parent links when it closes, so the stack never grows with nesting.
    XmlParseNode* const outermost = node;
    // The root has no start tag; every other element arrives here just after its name.
    bool inContent = state->topLevel != 0;
    state->topLevel = 0;
    StartTag tag{0, nullptr, 0};
    const char16_t* runStart = nullptr;  // the open text run; never open while a start tag is read
    for (;;) {
        const Token token = ReadToken(state);
        // The end of the text ends every open element without error; a pending attribute name and an
        // open text run are dropped.
        if (token.kind == XmlTokenEnd) return false;
        XmlParseNode* child = nullptr;
        const Step step = inContent ? ReadContentToken(state, node, &runStart, token, &child)
                                    : ReadStartTagToken(state, node, &tag, token);
        switch (step) {
            case Step::Continue:
                break;
            case Step::Stop:
                return false;
            case Step::EnterContent:
                inContent = true;
                break;
            case Step::OpenedChild:
                node = child;
                inContent = false;
                tag = StartTag{0, nullptr, 0};
                break;
            case Step::Closed:
                // Climb while the closed element's parent is closed as well by a pending end tag.
                for (;;) {
                    if (node == outermost) return true;
                    node = node->parent;
                    if (state->pendingEndLength == 0) break;
                    if (!ResolvePendingEnd(state, node)) return false;
                }
                inContent = true;  // the parent's run was closed before the child opened
                break;
        }
    }
}

bool AddXmlVerbatim(XmlParseNode* node, XmlParseState* state, const XmlVerbatimSection* verbatim) {
    const char16_t* from = state->text + state->position;
    const char16_t* closeAt = from;
    const char16_t* after = nullptr;
    // The closing strings are a few units long, so this search stays linear in the section's length.
    for (;; ++closeAt) {
        after = MatchXmlPrefix(closeAt, verbatim->close, XmlCase::Exact);
        if (after != nullptr || *closeAt == 0) break;
    }
    if (after == nullptr) return Fail(state, 6);
    if (AddXmlVerbatimSlice(node, verbatim, from, static_cast<std::size_t>(closeAt - from)) == nullptr) {
        return Fail(state, XmlParseOutOfMemory);
    }
    state->position = static_cast<std::size_t>(after - state->text);
    return true;
}

char16_t* CopyXmlChars(const char16_t* start, std::size_t n) {
    char16_t* copy = AllocateXmlString(n);
    if (copy == nullptr) return nullptr;
    if (n > 0) std::memcpy(copy, start, n * sizeof(char16_t));
    copy[n] = 0;
    return copy;
}
