#!/usr/bin/env python3
"""Writes the fuzz seed corpora (fuzz/corpus/<target>/), the dictionaries
(fuzz/dict/<target>.dict) and the regression inputs (fuzz/corpus/<target>/regression_*)
from the project's sample and test files.

The project, settings and chart-setting seeds (fuzz/corpus/{tsp_project,
dp_project,setup_xml,graph_setting}/written_by_*) were written once by the
program's own writers and are only read here, for the dictionaries. Run from
anywhere: python3 fuzz/make_inputs.py
"""

import io
import re
import struct
import zipfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FUZZ = ROOT / "fuzz"
IMPORT = ROOT / "tests/data/import"
SAMPLES = ROOT / "data/samples"


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data if isinstance(data, bytes) else data.encode())


def corpus(target, name, data):
    write(FUZZ / "corpus" / target / name, data)


def regression(target, name, data):
    write(FUZZ / "corpus" / target / ("regression_" + name), data)


def rezip(members, method=zipfile.ZIP_DEFLATED):
    """A zip of (name, bytes) in order; ".ods" wants "mimetype" first and stored."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for name, data in members:
            kind = zipfile.ZIP_STORED if name == "mimetype" else method
            z.writestr(zipfile.ZipInfo(name, (2024, 1, 1, 0, 0, 0)), data, compress_type=kind)
    return out.getvalue()


def members(path, keep=None):
    with zipfile.ZipFile(path) as z:
        return [(i.filename, z.read(i.filename)) for i in z.infolist()
                if not i.filename.endswith("/") and (keep is None or keep(i.filename))]


def replace_member(items, name, data):
    return [(n, data if n == name else d) for n, d in items]


# --- text ---------------------------------------------------------------------
# One option byte first (fuzz/txt_rows.cpp): bit 0 fixed width, bit 1 names,
# bit 2 skip empty lines, bits 3-5 separator (0 ";", 1 ",", 2 "<tab>", 3 " "),
# bits 6-7 delimiter (1 '"').
NAMES, FIXED, SKIP = 0x02, 0x01, 0x04
COMMA, TAB, QUOTE = 1 << 3, 2 << 3, 1 << 6


def text_inputs():
    for source, options in [
        (SAMPLES / "monthly_sales.txt", NAMES),
        (SAMPLES / "yearly_output.txt", NAMES),
        (IMPORT / "table.txt", NAMES),
        (IMPORT / "table_bom_crlf.txt", NAMES | SKIP),
        (IMPORT / "table_cr.txt", NAMES | SKIP),
        (IMPORT / "table_utf16.txt", NAMES),
        (IMPORT / "cp1252.txt", NAMES),
    ]:
        corpus("txt_rows", source.stem + ".txt", bytes([options]) + source.read_bytes())
    rows = [line.split(";") for line in (IMPORT / "table.txt").read_text().splitlines()]
    fixed = "\n".join("".join(cell.ljust(10) for cell in row).rstrip() for row in rows) + "\n"
    corpus("txt_rows", "table_fixed_width.txt", bytes([NAMES | FIXED]) + fixed.encode())
    quoted = "\r\n".join(",".join('"%s"' % cell for cell in row) for row in rows)
    corpus("txt_rows", "table_quoted.csv", bytes([NAMES | COMMA | QUOTE]) + quoted.encode())
    tabbed = "\n".join("\t".join(row) for row in rows) + "\n\n----\n"
    corpus("txt_rows", "table_tab_rule.txt", bytes([NAMES | TAB]) + tabbed.encode())

    # P7: fixed-width import is quadratic in the columns of a line.
    regression("txt_rows", "p7_long_fixed_width_line.txt", bytes([FIXED]) + b"12 " * 40000)


# --- .xlsx --------------------------------------------------------------------
MINIMAL_XLSX = [
    ("[Content_Types].xml",
     '<?xml version="1.0" encoding="UTF-8"?>\n<Types xmlns="http://schemas.openxmlformats.org/'
     'package/2006/content-types"><Default Extension="rels" ContentType="application/'
     'vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType='
     '"application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/'
     'vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName='
     '"/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.'
     'spreadsheetml.worksheet+xml"/></Types>'),
    ("_rels/.rels",
     '<?xml version="1.0" encoding="UTF-8"?>\n<Relationships xmlns="http://schemas.'
     'openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://'
     'schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" '
     'Target="xl/workbook.xml"/></Relationships>'),
    ("xl/workbook.xml",
     '<?xml version="1.0" encoding="UTF-8"?>\n<workbook xmlns="http://schemas.openxmlformats.'
     'org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/'
     '2006/relationships"><workbookPr date1904="false"/><sheets><sheet name="Data" sheetId="1"'
     ' r:id="rId1"/></sheets></workbook>'),
    ("xl/_rels/workbook.xml.rels",
     '<?xml version="1.0" encoding="UTF-8"?>\n<Relationships xmlns="http://schemas.'
     'openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://'
     'schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target='
     '"worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.'
     'org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
     '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
     'relationships/styles" Target="styles.xml"/></Relationships>'),
    ("xl/styles.xml",
     '<?xml version="1.0" encoding="UTF-8"?>\n<styleSheet xmlns="http://schemas.'
     'openxmlformats.org/spreadsheetml/2006/main"><numFmts count="1"><numFmt numFmtId="164" '
     'formatCode="yyyy\\-mm\\-dd hh:mm"/></numFmts><cellXfs count="3"><xf numFmtId="0"/><xf '
     'numFmtId="14" applyNumberFormat="1"/><xf numFmtId="164" applyNumberFormat="1"/>'
     '</cellXfs></styleSheet>'),
    ("xl/sharedStrings.xml",
     '<?xml version="1.0" encoding="UTF-8"?>\n<sst xmlns="http://schemas.openxmlformats.org/'
     'spreadsheetml/2006/main" count="3" uniqueCount="3"><si><t>X</t></si><si><t>Y</t></si>'
     '<si><r><t>La</t></r><r><t xml:space="preserve">bel &amp; </t></r></si></sst>'),
    ("xl/worksheets/sheet1.xml",
     '<?xml version="1.0" encoding="UTF-8"?>\n<worksheet xmlns="http://schemas.openxmlformats.'
     'org/spreadsheetml/2006/main"><dimension ref="A1:C4"/><sheetData>'
     '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s">'
     '<v>2</v></c></row>'
     '<row r="2"><c r="A2"><v>1</v></c><c r="B2"><v>1.5</v></c><c r="C2" t="inlineStr"><is>'
     '<t>Z&#252;rich</t></is></c></row>'
     '<row r="3"><c r="A3" s="1"><v>45292</v></c><c r="B3" t="b"><v>1</v></c><c r="C3" '
     't="str"><f>"a"&amp;"b"</f><v>ab</v></c></row>'
     '<row r="4"><c r="A4" s="2"><v>45292.5</v></c><c r="B4"><f>B2*2</f><v>3</v></c>'
     '<c r="C4" t="e"><v>#DIV/0!</v></c></row></sheetData></worksheet>'),
]


def xlsx_inputs():
    for source in [SAMPLES / "monthly_sales.xlsx", IMPORT / "table.xlsx",
                   IMPORT / "shared_formulas.xlsx", IMPORT / "truncated.xlsx",
                   IMPORT / "encrypted.xlsx"]:
        corpus("xlsx_sheet", source.name, source.read_bytes())
    minimal = [(n, d.encode()) for n, d in MINIMAL_XLSX]
    # Stored members leave the XML visible to the mutations.
    corpus("xlsx_sheet", "minimal_stored.xlsx", rezip(minimal, zipfile.ZIP_STORED))
    table = members(IMPORT / "table.xlsx", lambda n: not n.startswith("docProps/"))
    corpus("xlsx_sheet", "table_stored.xlsx", rezip(table, zipfile.ZIP_STORED))

    # L1: a character reference above U+10FFFF (liborcus asserts).
    workbook = dict(minimal)["xl/workbook.xml"].replace(b'name="Data"', b'name="&#x110000;"')
    regression("xlsx_sheet", "l1_char_ref_above_unicode.xlsx",
               rezip(replace_member(minimal, "xl/workbook.xml", workbook)))
    rels = b'<?l g=""?>\n<s s="&#1114112;'
    regression("xlsx_sheet", "l1_char_ref_in_rels.xlsx",
               rezip(replace_member(minimal, "xl/_rels/workbook.xml.rels", rels)))
    # L2: a part cut inside an attribute value right after an entity.
    sheet = dict(minimal)["xl/worksheets/sheet1.xml"]
    cut = sheet[:sheet.index(b"<sheetData>")] + b'<x a="b&quot;'
    regression("xlsx_sheet", "l2_part_cut_after_entity.xlsx",
               rezip(replace_member(minimal, "xl/worksheets/sheet1.xml", cut)))
    # L3: a central directory entry declaring 0xFFFFFFFF bytes uncompressed.
    data = bytearray((SAMPLES / "monthly_sales.xlsx").read_bytes())
    entry = data.index(b"PK\x01\x02")
    while True:
        name_len = struct.unpack_from("<H", data, entry + 28)[0]
        if data[entry + 46:entry + 46 + name_len] == b"xl/workbook.xml":
            break
        entry = data.index(b"PK\x01\x02", entry + 4)
    struct.pack_into("<I", data, entry + 24, 0xFFFFFFFF)
    regression("xlsx_sheet", "l3_member_size_ffffffff.xlsx", bytes(data))


# --- .ods ---------------------------------------------------------------------
MINIMAL_CONTENT = (
    '<?xml version="1.0" encoding="UTF-8"?>\n<office:document-content xmlns:office="urn:oasis:'
    'names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:'
    'xmlns:table:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
    'office:version="1.2"><office:body><office:spreadsheet><table:table table:name="Data">'
    '<table:table-column table:number-columns-repeated="3"/>'
    '<table:table-row><table:table-cell office:value-type="string"><text:p>X</text:p>'
    '</table:table-cell><table:table-cell office:value-type="string"><text:p>Y</text:p>'
    '</table:table-cell><table:table-cell office:value-type="string"><text:p>La<text:s '
    'text:c="2"/>bel<text:span>!</text:span></text:p></table:table-cell></table:table-row>'
    '<table:table-row table:number-rows-repeated="2"><table:table-cell office:value-type='
    '"float" office:value="1.5"><text:p>1.5</text:p></table:table-cell><table:table-cell '
    'office:value-type="date" office:date-value="2024-01-31T12:00:00"><text:p>x</text:p>'
    '</table:table-cell><table:table-cell office:value-type="boolean" office:boolean-value='
    '"true"><text:p>TRUE</text:p></table:table-cell></table:table-row><table:table-row-group>'
    '<table:table-row><table:table-cell office:value-type="time" office:time-value='
    '"PT13H45M30S"/><table:table-cell office:value-type="percentage" office:value="0.25"/>'
    '<table:table-cell table:formula="of:=1/0" office:value-type="string" office:string-value'
    '="Err:532"/></table:table-row></table:table-row-group></table:table></office:spreadsheet>'
    '</office:body></office:document-content>')
MANIFEST = (
    '<?xml version="1.0" encoding="UTF-8"?>\n<manifest:manifest xmlns:manifest="urn:oasis:'
    'names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2"><manifest:file-entry '
    'manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.'
    'spreadsheet"/><manifest:file-entry manifest:full-path="content.xml" manifest:media-type='
    '"text/xml"/></manifest:manifest>')
MIMETYPE = b"application/vnd.oasis.opendocument.spreadsheet"


def ods_inputs():
    for source in [SAMPLES / "monthly_sales.ods", IMPORT / "table.ods",
                   IMPORT / "truncated.ods", IMPORT / "encrypted.ods"]:
        corpus("ods_sheet", source.name, source.read_bytes())
    minimal = [("mimetype", MIMETYPE), ("META-INF/manifest.xml", MANIFEST.encode()),
               ("content.xml", MINIMAL_CONTENT.encode())]
    corpus("ods_sheet", "minimal_stored.ods", rezip(minimal, zipfile.ZIP_STORED))
    table = members(IMPORT / "table.ods",
                    lambda n: n in ("mimetype", "META-INF/manifest.xml", "content.xml"))
    corpus("ods_sheet", "table_stored.ods", rezip(table, zipfile.ZIP_STORED))

    content = dict(minimal)["content.xml"].decode()

    def ods(new_content):
        return rezip(replace_member(minimal, "content.xml", new_content.encode()))

    # P1: deep nesting overflows the stack (text spans, row groups, column groups).
    deep = 50000
    spans = content.replace("<text:p>X</text:p>",
                            "<text:p>" + "<text:span>" * deep + "X" + "</text:span>" * deep
                            + "</text:p>")
    regression("ods_sheet", "p1_deep_text_spans.ods", ods(spans))
    groups = 20000
    first_row = content.index("<table:table-row>")
    row_end = content.index("</table:table-row>", first_row) + len("</table:table-row>")
    rows = (content[:first_row] + "<table:table-row-group>" * groups
            + content[first_row:row_end] + "</table:table-row-group>" * groups
            + content[row_end:])
    regression("ods_sheet", "p1_deep_row_groups.ods", ods(rows))
    column = '<table:table-column table:number-columns-repeated="3"/>'
    columns = content.replace(column, "<table:table-column-group>" * groups + column
                              + "</table:table-column-group>" * groups)
    regression("ods_sheet", "p1_deep_column_groups.ods", ods(columns))
    # P5: a duration of 1e20 days.
    regression("ods_sheet", "p5_huge_duration.ods",
               ods(content.replace("PT13H45M30S", "P99999999999999999999D")))


# --- .xls ---------------------------------------------------------------------
def compound_rename(data, old, new):
    """Renames a directory entry of a compound file (name and its length field)."""
    data = bytearray(data)
    old16 = old.encode("utf-16-le") + b"\0\0"
    at = data.index(old16)
    new16 = new.encode("utf-16-le") + b"\0\0"
    data[at:at + 64] = new16.ljust(64, b"\0")
    struct.pack_into("<H", data, at + 64, len(new16))
    return bytes(data)


def xls_inputs():
    for source in [IMPORT / "table.xls", IMPORT / "truncated.xls", IMPORT / "encrypted.xls"]:
        corpus("xls_sheet", source.name, source.read_bytes())
    # L5: BIFF8 records in a "Book" stream go to freexl; the first FORMAT
    # record's string length made 0xFF04 with the 16-bit flag.
    book = bytearray(compound_rename((IMPORT / "table.xls").read_bytes(), "Workbook", "Book"))
    at = book.index(b"\x1e\x04")
    struct.pack_into("<HB", book, at + 6, 0xFF04, 1)
    regression("xls_sheet", "l5_book_stream_format_length.xls", bytes(book))


# --- projects and settings ----------------------------------------------------
MINIMAL_TSP = """<?xml version="1.0" encoding="UTF-8"?>
<Time_Series>
  <Identification Version="1.1.2" Version_Int="112" Ident_String="This is time serie project."/>
  <Header Count="3" DataSeriesCount="1"/>
  <X><Value_0>1</Value_0><Value_1>2</Value_1><Value_2>3</Value_2></X>
  <M><Value_0>1</Value_0><Value_1>1</Value_1><Value_2>1</Value_2></M>
  <DataSeries><DataSerie_0><Value_0>5</Value_0><Value_1>7</Value_1><Value_2>6</Value_2>\
</DataSerie_0></DataSeries>
  <Time_Series Count="1"><TimeSerie_1><Key>1</Key></TimeSerie_1></Time_Series>
</Time_Series>
"""


def tsp_inputs():
    corpus("tsp_project", "monthly_sales.tsp", (SAMPLES / "monthly_sales.tsp").read_bytes())
    corpus("tsp_project", "minimal.tsp", MINIMAL_TSP)
    # P3: a far TimeSerie_N index sizes a vector by it.
    regression("tsp_project", "p3_far_timeserie_index.tsp",
               MINIMAL_TSP.replace('<Time_Series Count="1"><TimeSerie_1>',
                                   '<Time_Series Count="100000000000"><TimeSerie_99999999999>')
               .replace("</TimeSerie_1>", "</TimeSerie_99999999999>"))
    # P3 without a crash: one far Value_N in each column.
    far = MINIMAL_TSP.replace('<Header Count="3"', '<Header Count="100000000"')
    far = re.sub(r"<(X|M|DataSerie_0)>", r"<\1><Value_99999999>1</Value_99999999>", far)
    regression("tsp_project", "p3_far_value_index.tsp", far)
    # P4: Count + 1 overflows.
    regression("tsp_project", "p4_llong_max_timeserie_count.tsp",
               MINIMAL_TSP.replace('<Time_Series Count="1">',
                                   '<Time_Series Count="9223372036854775807">'))


def dp_inputs():
    small = (FUZZ / "corpus/dp_project/written_by_save.dp").read_text()
    regression("dp_project", "p3_far_row_index.dp",
               re.sub(r"<RowCount>\d+</RowCount>", "<RowCount>2000000000</RowCount>", small)
               .replace("<Values>", "<Values><Row_1999999999/>"))
    regression("dp_project", "p3_far_column_index.dp",
               re.sub(r"<ColumnCount>\d+</ColumnCount>", "<ColumnCount>2000000000</ColumnCount>",
                      small).replace("<Titles>", "<Titles><Col_1999999999/>"))
    regression("dp_project", "p4_llong_max_row_count.dp",
               re.sub(r"<RowCount>\d+</RowCount>", "<RowCount>9223372036854775807</RowCount>",
                      small))
    regression("dp_project", "p4_llong_max_column_count.dp",
               re.sub(r"<ColumnCount>\d+</ColumnCount>",
                      "<ColumnCount>9223372036854775807</ColumnCount>", small))


def setup_inputs():
    coefficients = ('<?xml version="1.0" encoding="UTF-8"?>\n<setup><SectionSetting>'
                    '<AR1_Coefficients Count="%s">%s</AR1_Coefficients></SectionSetting></setup>\n')
    regression("setup_xml", "p3_far_coefficient_index.xml",
               coefficients % ("2000000000", "<value_1999999999>0.5</value_1999999999>"))
    # A count at LLONG_MAX is read safely: a seed, not a regression.
    corpus("setup_xml", "llong_max_coefficient_count.xml",
           coefficients % ("9223372036854775807", "<value_0>0.5</value_0>"))


# --- dictionaries -------------------------------------------------------------
def xml_names(paths):
    """The element names and the attribute names in the files."""
    elements, attributes = set(), set()
    for path in paths:
        text = path.read_text(errors="replace")
        elements.update(re.findall(r"</?([A-Za-z_][\w.:-]*)", text))
        attributes.update(re.findall(r"\s([A-Za-z_][\w.:-]*)=\"", text))
    return generic_names(elements), generic_names(attributes)


def generic_names(names):
    """Names ending in a number ("Value_17") as their prefix ("Value_") with the
    numbers 0 and 1; other names as they are."""
    out = set()
    for name in names:
        m = re.match(r"(.*_)\d+$", name)
        if m:
            out.update([m.group(1), m.group(1) + "0", m.group(1) + "1"])
        else:
            out.add(name)
    return sorted(out)


def quote(token):
    return '"' + "".join(
        c if 0x20 <= ord(c) < 0x7F and c not in '"\\' else "\\x%02X" % ord(c) for c in token) + '"'


def quote_bytes(token):
    return '"' + "".join(
        chr(b) if 0x20 <= b < 0x7F and chr(b) not in '"\\' else "\\x%02X" % b
        for b in token) + '"'


def write_dict(target, comment, tokens):
    lines = ["# " + line for line in comment.splitlines()]
    seen = set()
    for token in tokens:
        text = quote_bytes(token) if isinstance(token, bytes) else quote(token)
        if text not in seen:
            seen.add(text)
            lines.append(text)
    write(FUZZ / "dict" / (target + ".dict"), "\n".join(lines) + "\n")


XML_SYNTAX = ["<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<!--", "-->", "<![CDATA[", "]]>",
              "&amp;", "&lt;", "&quot;", "&#", "&#x", "</", "/>", "=\"", "xmlns", "True", "False",
              "-1", "0", "9223372036854775807", "1e308", "NaN"]


def xml_dict(target, comment, paths, extra=()):
    elements, attributes = xml_names(paths)
    tokens = [t for n in elements for t in ("<" + n + ">", "</" + n + ">")]
    tokens += [" " + n + "=\"" for n in attributes]
    write_dict(target, comment, XML_SYNTAX + list(extra) + tokens)


def dictionaries():
    write_dict("txt_rows", "The text importer: separators, delimiters, line ends, marks, numbers.",
               [";", ",", "\t", " ", "|", "\"", "'", "<tab>", "<null>", "\r\n", "\r", "\n",
                "\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", "----", "====", "1.5", "-0.25", "1,5",
                "1e-10", "1E+308", "20240131", "2024-01-31", "31.01.2024", "01.2024", "NaN",
                "INF", "\xC3\xBC", "\xE2\x82\xAC", "\x80", "\xE8"])
    zip_tokens = [b"PK\x03\x04", b"PK\x01\x02", b"PK\x05\x06", b"PK\x07\x08",
                  b"\xFF\xFF\xFF\xFF", b"\x08\x00", b"\x00\x00"]
    xlsx_parts = [FUZZ / "corpus/xlsx_sheet/minimal_stored.xlsx",
                  FUZZ / "corpus/xlsx_sheet/table_stored.xlsx"]
    # The names of the parts themselves, read from the stored seeds.
    for path in xlsx_parts:
        with zipfile.ZipFile(path) as z:
            for name in z.namelist():
                (FUZZ / "dict" / "_tmp").mkdir(exist_ok=True)
                write(FUZZ / "dict" / "_tmp" / name.replace("/", "_"), z.read(name))
    xml_dict("xlsx_sheet", "The .xlsx reader: zip records, part names and the XML of the parts.",
             sorted((FUZZ / "dict" / "_tmp").iterdir()),
             zip_tokens + [n.encode() for n, _ in MINIMAL_XLSX] +
             [b"t=\"s\"", b"t=\"str\"", b"t=\"b\"", b"t=\"e\"", b"t=\"inlineStr\"",
              b"t=\"d\"", b"r=\"A1\"", b"XFD1048576", b"numFmtId=\"14\"",
              b"formatCode=\"yyyy-mm-dd\"", b"date1904=\"true\""])
    for path in (FUZZ / "dict" / "_tmp").iterdir():
        path.unlink()
    ods_parts = FUZZ / "dict" / "_tmp"
    for path in [FUZZ / "corpus/ods_sheet/minimal_stored.ods",
                 FUZZ / "corpus/ods_sheet/table_stored.ods"]:
        with zipfile.ZipFile(path) as z:
            for name in z.namelist():
                write(ods_parts / (path.stem + "_" + name.replace("/", "_")), z.read(name))
    xml_dict("ods_sheet", "The .ods reader: zip records, part names and the XML of content.xml.",
             sorted(ods_parts.iterdir()),
             zip_tokens + [b"mimetype", MIMETYPE, b"content.xml", b"META-INF/manifest.xml",
                           b"manifest:encryption-data", b"office:value-type=\"time\"",
                           b"office:value-type=\"date\"", b"office:value-type=\"currency\"",
                           b"office:value-type=\"percentage\"", b"office:value-type=\"boolean\"",
                           b"PT13H45M30S", b"P1DT1H", b"2024-01-31T12:00:00",
                           b"table:number-rows-repeated=\"1048576\""])
    for path in ods_parts.iterdir():
        path.unlink()
    ods_parts.rmdir()

    # BIFF record ids (little-endian) and the compound file's markers.
    records = {"BOF": 0x0809, "EOF": 0x000A, "BOUNDSHEET": 0x0085, "SST": 0x00FC,
               "CONTINUE": 0x003C, "EXTSST": 0x00FF, "LABELSST": 0x00FD, "LABEL": 0x0204,
               "RSTRING": 0x00D6, "NUMBER": 0x0203, "RK": 0x027E, "MULRK": 0x00BD,
               "BLANK": 0x0201, "MULBLANK": 0x00BE, "BOOLERR": 0x0205, "FORMULA": 0x0006,
               "STRING": 0x0207, "SHRFMLA": 0x04BC, "ARRAY": 0x0221, "FORMAT": 0x041E,
               "XF": 0x00E0, "FONT": 0x0031, "DATEMODE": 0x0022, "CODEPAGE": 0x0042,
               "FILEPASS": 0x002F, "DIMENSIONS": 0x0200, "ROW": 0x0208, "INDEX": 0x020B,
               "WINDOW1": 0x003D, "BOF_BIFF5": 0x0809, "BOF_BIFF4": 0x0409, "BOF_BIFF3": 0x0209,
               "BOF_BIFF2": 0x0009}
    tokens = [struct.pack("<H", v) for v in records.values()]
    tokens += [b"\x00\x06\x05\x00", b"\x00\x06\x10\x00", b"\x00\x05\x05\x00",  # BOF versions
               b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", b"\xFE\xFF\xFF\xFF", b"\xFD\xFF\xFF\xFF",
               b"\xFC\xFF\xFF\xFF", b"\xFF\xFF\xFF\xFF", b"\xFF\xFF", b"\x00\x10\x00\x00",
               "Workbook".encode("utf-16-le"), "Book".encode("utf-16-le"),
               "Root Entry".encode("utf-16-le"), "EncryptionInfo".encode("utf-16-le"),
               b"\x12\x00", b"\x0a\x00", b"\x01\x00\x00"]
    write_dict("xls_sheet", "The .xls reader: BIFF record ids as little-endian bytes, BOF\n"
               "versions, compound file signature, sector markers and stream names.", tokens)

    project = FUZZ / "corpus/tsp_project"
    dp = FUZZ / "corpus/dp_project"
    xml_dict("tsp_project", "The .tsp project: element and attribute names the writer uses.",
             sorted(project.iterdir()), ["This is time serie project.", "This is data project."])
    xml_dict("dp_project", "The .dp data project: element and attribute names the writer uses.",
             sorted(dp.iterdir()), ["This is data project.", "This is time serie project."])
    xml_dict("setup_xml", "The settings file: every group, setting and attribute name.",
             sorted((FUZZ / "corpus/setup_xml").iterdir()), ["Global", "Project"])
    xml_dict("graph_setting", "The .grs chart setting file: its element names.",
             sorted((FUZZ / "corpus/graph_setting").iterdir()))


if __name__ == "__main__":
    text_inputs()
    xlsx_inputs()
    ods_inputs()
    xls_inputs()
    tsp_inputs()
    dp_inputs()
    setup_inputs()
    dictionaries()
