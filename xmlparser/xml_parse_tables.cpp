// The parser's constant tables (error messages, entities, verbatim sections) and the message lookup.
#include "xmlparser/xml_parse_tables.h"

// Each error code except XmlParseOutOfMemory has one row. The walk in FindXmlParseErrorMessage
// stops at the closing row's null message, not at code 0, so XmlErrorNone's row is still found.
const XmlParseErrorRow XmlParseErrors[] = {
    {XmlErrorNone, u"No error"},
    {XmlErrorNoData, u"No XML data"},
    {XmlErrorFirstTokenNotStartTag, u"First token not start tag"},
    {XmlErrorMissingStartTagName, u"Missing start tag name"},
    {XmlErrorMissingEndTagName, u"Missing end tag name"},
    {XmlErrorUnmatchedQuote, u"Unmatched quote"},
    {XmlErrorUnmatchedEndTag, u"Unmatched end tag"},
    {XmlErrorUnexpectedToken, u"Unexpected token found"},
    {XmlErrorInvalidTag, u"Invalid tag found"},
    {XmlErrorNoElements, u"No elements found"},
    {0, nullptr},
};

// Each row maps a whole entity, from "&" to ";", to one unit. For example, the five units of
// "&amp;" become "&".
const XmlEntityRow XmlEntities[] = {
    {u"&lt;", u'<'},
    {u"&gt;", u'>'},
    {u"&amp;", u'&'},
    {u"&quot;", u'"'},
    {nullptr, 0},
};

// Opening strings are matched ignoring ASCII case, closing strings exactly.
const XmlVerbatimSection XmlVerbatimSections[] = {
    {u"<![CDATA[", u"]]>"},
    {u"<PRE>", u"</PRE>"},
    {u"<Script>", u"</Script>"},
    {u"<!--", u"-->"},
    {u"<!DOCTYPE", u">"},
    {nullptr, nullptr},
};

const char16_t* FindXmlParseErrorMessage(int32_t code) {
    // A linear walk that returns the first row whose code matches.
    for (const XmlParseErrorRow* row = XmlParseErrors; row->message != nullptr; ++row) {
        if (row->code == code) return row->message;
    }
    // Reached for any code without a row, such as XmlParseOutOfMemory (-1) or 10.
    return nullptr;
}
