// The parser's constant tables (error messages, entities, verbatim sections) and the message lookup.
#include "xmlparser/xml_parse_tree.h"

const XmlParseErrorRow XmlParseErrors[] = {
    {0, u"No error"},
    {1, u"No XML data"},
    {2, u"First token not start tag"},
    {3, u"Missing start tag name"},
    {4, u"Missing end tag name"},
    {5, u"Unmatched quote"},
    {6, u"Unmatched end tag"},
    {7, u"Unexpected token found"},
    {8, u"Invalid tag found"},
    {9, u"No elements found"},
    {0, nullptr},
};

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
    for (const XmlParseErrorRow* row = XmlParseErrors; row->message != nullptr; ++row) {
        if (row->code == code) return row->message;
    }
    return nullptr;
}
