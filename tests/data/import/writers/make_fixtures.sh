#!/bin/sh
# Makes the writer fixtures of this folder from table.txt (see README.md):
# two .xlsx by Python writers, then the xlsxwriter file converted by the
# headless spreadsheet program into .xlsx, .ods and .xls (BIFF8). That
# program (7.4) no longer writes BIFF5: the BIFF5 workbook of the table is
# built by the test itself.
# Needs python3-openpyxl, python3-xlsxwriter and libreoffice-calc-nogui; the
# build and the tests only read the committed output.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$here/make_fixtures.py" "$here"

# A profile of its own, so no user setting changes the output.
convert() { # filter, output name
    soffice -env:UserInstallation="file://$work/profile" --headless \
        --convert-to "$1" --outdir "$work" "$here/xlsxwriter.xlsx" >/dev/null
    mv "$work/xlsxwriter.${1%%:*}" "$here/$2"
}
convert 'xlsx:Calc MS Excel 2007 XML' soffice.xlsx
convert ods soffice.ods
convert 'xls:MS Excel 97' soffice.xls
