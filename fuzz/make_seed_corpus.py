#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target (fuzz/corpus/<target>/) and the fuzzing dictionaries.

Each seed is a small, meaningful input: valid packages in each encoding, the 70-byte example binary package,
deep nesting, every parse error, verbatim sections, processing instructions, version pairs and pool
operation sequences. Run it again after changing a seed here; it rewrites only its own files, so inputs that
fuzzing taught us (named regression-*) stay as they are.
"""
import pathlib
import struct

FUZZ = pathlib.Path(__file__).resolve().parent
CORPUS = FUZZ / "corpus"


def utf16(text):
    return text.encode("utf-16-le", "surrogatepass")


# --- XML text: one table serves the parser (as UTF-16 units) and the text document (in each encoding).

XML_TEXTS = {
    "package": '<Package Version="2.1.13"><Item Name="a"/><Item Name="b">text</Item></Package>',
    "package-with-declaration": '<?xml version="1.0" encoding="utf-8"?>\n<Package Version="2.3"><Item/></Package>',
    "declaration-without-version": '<?xml encoding="utf-8"?><Package Version="2.3"/>',
    "lowercase-version-attribute": '<Package version="4.5" Version="1.0"/>',
    "deep-nesting-closed": "<a>" * 100 + "</a>" * 100,
    "deep-nesting-left-open": "<a>" * 150,
    "deep-nesting-unknown-end-tag": "<a>" * 60 + "</b>",
    "implicit-close": "<a><b><c>x</a><d/>",
    "end-tag-ignoring-case": "<a><b></A>",
    "end-tag-prefix": "<a></ab>",
    "end-tag-at-top-level": "</x><a>never read",
    "error-3-missing-start-tag-name": "<a><>",
    "error-3-pi-without-name": "<? ?>",
    "error-4-missing-end-tag-name": "<a></>",
    "error-4-end-tag-without-close": "<a></a b>",
    "error-5-unmatched-quote": '<a b="never closed>',
    "error-5-then-3": '<"',
    "error-6-unmatched-end-tag": "<a></b>",
    "error-6-unclosed-comment": "<a><!-- never closed",
    "error-6-pre-closed-in-lower-case": "<a><pre>x</pre></a>",
    "error-7-close-in-content": "<a>1 > 0</a>",
    "error-7-equals-after-name": "<a =x/>",
    "error-7-quoted-attribute-name": '<a "b"=c/>',
    "error-7-crlf-location": "<a>\r\n<b>>",
    "verbatim-sections": "<a><![CDATA[<x>&amp;]]><PRE>p</PRE><Script>s</Script><!---->"
                         "<!DOCTYPE a [x]>tail</a>",
    "script-with-attributes-is-an-element": '<a><Script type="t">x</Script></a>',
    "processing-instructions": '<?xml version="1.0"?><?pi a b?><?x?><r v=1?></r>',
    "entities": '<a v="&lt;&amp;lt;&quot;&apos;&#65;&LT;">&gt;&quot;</a>',
    "quoted-text": '<a> say "hi" and \'<b>\' </a>',
    "attributes-without-values": "<a b c=d e = 'f' g/>",
    "siblings": "<r>" + "<i/>" * 60 + "</r>",
    "many-attributes": "<r " + " ".join("a%d=%d" % (i, i) for i in range(40)) + "/>",
    "text-before-and-after": "lead <a>x<b/>y</a> trail <c/>",
    "non-ascii": "<名 属性=\"值\">文本 é</名>",
    "whitespace-only": " \t\r\n ",
    "empty": "",
}

# Only meaningful as raw UTF-16 units.
PARSER_ONLY = {
    "lone-surrogates": "<a v=\"\ud800\">\udfff</a>",
    "nul-inside": "<a>x\0<b>",
}


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def xml_parser_seeds():
    for name, text in {**XML_TEXTS, **PARSER_ONLY}.items():
        write("fuzz_xml_parser", name, utf16(text))


def text_document_seeds():
    seeds = {}
    package = XML_TEXTS["package-with-declaration"]
    seeds["utf16le-with-mark"] = b"\xff\xfe" + utf16(package)
    seeds["utf8-with-mark"] = b"\xef\xbb\xbf" + package.encode()
    seeds["ansi-without-mark"] = XML_TEXTS["package"].encode()
    seeds["utf8-without-mark-non-ascii"] = XML_TEXTS["non-ascii"].encode()
    seeds["utf16le-mark-only"] = b"\xff\xfe"
    seeds["utf16le-odd-last-byte"] = b"\xff\xfe" + utf16("<a v='1'/>") + b"<"
    seeds["utf8-mark-only"] = b"\xef\xbb\xbf"
    seeds["ff-without-fe"] = b"\xff\x41<a/>"
    seeds["big-endian-mark-is-content"] = b"\xfe\xff" + "<a/>".encode("utf-16-be")
    seeds["nul-byte-ends-text"] = b"<a Version='1'>\0<b>"
    seeds["syntax-error"] = b"<a></b>"
    seeds["deep-nesting"] = XML_TEXTS["deep-nesting-left-open"].encode()
    seeds["verbatim-sections"] = XML_TEXTS["verbatim-sections"].encode()
    seeds["invalid-utf8"] = b"\xef\xbb\xbf<a v='\xc3\x28\xf0\x90\x28\xbc'>\xff\xfe</a>"
    seeds["empty"] = b""
    for name, data in seeds.items():
        write("fuzz_text_document", name, data)
    return seeds


# --- Binary packages: counts and counted UTF-16LE strings, as tests/support/binary_package.h writes them.

def string_record(text, ignored=0):
    if text == "":
        return struct.pack("<HH", ignored, 0)
    data = utf16(text + "\0")
    return struct.pack("<HH", ignored, len(data)) + data


def count(value):
    return struct.pack("<i", value)


MARKER = string_record("<XMD")


def element(name, text="", attributes=(), children=()):
    out = string_record(name) + string_record(text) + count(len(attributes))
    for key, value in attributes:
        out += string_record(key) + string_record(value)
    out += count(len(children))
    for child in children:
        out += child
    return out


def binary_document_seeds():
    example = MARKER + element("Pkg", attributes=[("Version", "1.0")])
    assert len(example) == 70, "the example package is 70 bytes"
    seeds = {
        "example-package": example,
        "marker-without-terminator": struct.pack("<HH", 0, 8) + utf16("<XMD") +
                                     element("Pkg", attributes=[("Version", "2.0")]),
        "marker-header-ff-ff": string_record("<XMD", 0xFFFF) + element("Pkg", attributes=[("version", "3")]),
        "attribute-count-minus-one": MARKER + string_record("Pkg") + string_record("") + count(-1) + count(0),
        "ends-after-marker": MARKER,
        "two-children-promised-one-given": MARKER + string_record("r") + string_record("") + count(0) + count(2) +
                                           element("c"),
        "grandchildren": MARKER + element("r", children=[element("a", children=[element("a1")]),
                                                          element("b", "t", children=[element("b1")])]),
        "huge-attribute-count": MARKER + string_record("r") + string_record("") + count(0x7FFFFFFF),
        "huge-child-count": MARKER + string_record("r") + string_record("") + count(0) + count(0x7FFFFFFF),
        "string-cut-off": MARKER + struct.pack("<HH", 0, 0xFFFF) + utf16("Pkg"),
        "odd-string-length": MARKER + struct.pack("<HH", 0, 7) + utf16("Pkg") + b"x" + string_record("") +
                             count(0) + count(0),
        "string-without-terminator": MARKER + struct.pack("<HH", 0, 6) + utf16("Pkg") + string_record("") +
                                     count(1) + string_record("Version") + struct.pack("<HH", 0, 2) + b"9\0" +
                                     count(0),
        "text-package": b'<Package Version="3.0"/>',
        "eleven-bytes-of-marker": MARKER[:11],
        "marker-one-byte-off": MARKER[:6] + b"N" + MARKER[7:] + element("Pkg", attributes=[("Version", "1")]),
    }
    chain = element("leaf")
    for _ in range(60):
        chain = element("n", children=[chain])
    seeds["deep-nesting"] = MARKER + chain
    for name, data in seeds.items():
        write("fuzz_binary_document", name, data)
    return seeds


def version_probe_seeds(text_seeds, binary_seeds):
    """Every text and binary seed, and texts whose tokens, runs and sections outgrow a small window."""
    seeds = {**text_seeds, **{"binary-" + name: data for name, data in binary_seeds.items()}}
    seeds.update({
        "long-attribute-value": b'<R Version="' + b"9" * 3000 + b'"/>',
        "long-comment": b'<R Version="1"><!--' + b"-" * 500 + b"-->" + b"<a/></R>",
        "zero-after-root": b'<R Version="2">\0<garbage',
        "utf16le-long-name": b"\xff\xfe" + utf16("<" + "n" * 200 + ' Version="3"/>'),
        "text-run-quotes": b'<R Version="4">ab"cd "ef" g=h /x</R>',
        "digits-after-lead-bytes": b'<R Version="\x81\x30\x81\x30"/>',
        "top-level-end-tag": b'<R Version="5"/></x> never read <',
    })
    for name, data in seeds.items():
        write("fuzz_version_probe", name, data)


# --- Version pairs: the two texts in UTF-8, separated by one NUL byte.

VERSION_PAIRS = {
    "equal": ("1.2.3", "1.2.3"),
    "older": ("1.2.3", "1.2.4"),
    "by-value-not-text": ("1.10", "1.9"),
    "trailing-zero-field": ("1.2", "1.2.0"),
    "leading-zero-tie": ("1.01", "1.1"),
    "empty-fields": ("1..2", ".1.2."),
    "letters": ("1.a", "1.b"),
    "negative": ("-1", "0"),
    "clamped": ("1.2147483648", "1.2147483647"),
    "huge-negative": ("-99999999999999999999", "99999999999999999999"),
    "against-default": ("0.0.0", ""),
    "full-width-digits": ("\uff11.\uff12\uff10", "1.20"),
    "arabic-indic-digits": ("\u0663.\u0661", "3.1"),
    "leading-blanks": (" 2.\u3000\u00a03", "2.3"),
    "signs": ("+5.-0", "5.0"),
    "suffixes": ("2-beta.3rc1", "2.3"),
    "separators-only": ("...", "."),
}


def version_compare_seeds():
    for name, (version, package) in VERSION_PAIRS.items():
        write("fuzz_version_compare", name, version.encode() + b"\0" + package.encode())
    write("fuzz_version_compare", "no-separator-byte", b"1.2.3")
    write("fuzz_version_compare", "invalid-utf8", b"1.\xff\xc0.2\x001.\xed\xa0\x80")


# --- Pool operations: an even byte allocates the size in the next two bytes, an odd byte frees a live block.

def alloc(size):
    return bytes([0]) + struct.pack("<H", size)


def free(pick=0):
    return bytes([2 * pick + 1])


def memory_pool_seeds():
    seeds = {
        "fill-first-chunk-then-second": alloc(32) * 17,
        "granularity-boundaries": alloc(10) + alloc(32) + alloc(33) + alloc(64) + alloc(65),
        "larger-chunk-serves-smaller": alloc(128) + alloc(20) + alloc(20),
        "free-then-same-size-reuses-block": alloc(40) * 3 + free(1) + alloc(40),
        "full-chunk-back-on-free-list": alloc(32) * 16 + free(5) + alloc(32) + alloc(32),
        "return-every-block": alloc(32) * 16 + free(0) * 16,
        "zero-size-and-free-of-nothing": alloc(0) + free(3) + alloc(0),
        "mixed-sizes": b"".join(alloc(s) for s in (1, 8191, 500, 33, 4000, 32, 64, 8000)) + free(2) + free(0) +
                       alloc(400) + free(3) + alloc(8191),
        "rows-and-hint-wrap": alloc(16) * 7 + free(3) + free(0) + alloc(16) * 4,
    }
    for name, data in seeds.items():
        write("fuzz_memory_pool", name, data)


# --- Dictionaries, in libFuzzer's format.

XML_TOKENS = ["<", "</", "<?", "?>", "/>", ">", "=", '"', "'", "<![CDATA[", "]]>", "<PRE>", "</PRE>",
              "<Script>", "</Script>", "<!--", "-->", "<!DOCTYPE", "&lt;", "&gt;", "&amp;", "&quot;",
              "Version", "<?xml version=\"1.0\"?>", "\r\n"]


def dictionary_line(index, data):
    escaped = "".join(chr(b) if 0x20 <= b < 0x7F and chr(b) not in '"\\' else "\\x%02X" % b for b in data)
    return 'token%d="%s"\n' % (index, escaped)


def write_dictionary(name, tokens):
    lines = [dictionary_line(i, t) for i, t in enumerate(tokens)]
    (FUZZ / name).write_text("# Written by make_seed_corpus.py: the tokens that matter to this input form.\n" +
                             "".join(lines))


def dictionaries():
    write_dictionary("xml.dict", [t.encode() for t in XML_TOKENS] + [b"\xff\xfe", b"\xef\xbb\xbf"])
    write_dictionary("xml_utf16.dict", [utf16(t) for t in XML_TOKENS])
    write_dictionary("binary.dict", [MARKER, utf16("Version\0"), count(-1), count(0x7FFFFFFF), b"\xff\xff",
                                     struct.pack("<HH", 0, 2) + b"\0\0"])
    write_dictionary("version.dict", [b".", b"..", b"\0", b"-", b"+", b"2147483648", "\uff10".encode(),
                                      "\u3000".encode(), "\u0660".encode()])


if __name__ == "__main__":
    xml_parser_seeds()
    version_probe_seeds(text_document_seeds(), binary_document_seeds())
    version_compare_seeds()
    memory_pool_seeds()
    dictionaries()
