#!/usr/bin/python3
"""Writes table.txt as .xlsx workbooks by two Python writers.

Usage: make_fixtures.py OUTDIR  (make_fixtures.sh calls it and converts)

Each workbook has a sheet "Notes" first and the table on a sheet "Data":
a title row, then per row a date, a number, a text, a boolean and a formula
(=B*2) whose result is the table's last column.

- openpyxl.xlsx: openpyxl's defaults: a worksheet relationship target given
  as an absolute part name ("/xl/worksheets/sheet1.xml"), inline strings and
  no shared-strings part, numbers typed "n", a custom date format
  "yyyy-mm-dd". openpyxl stores no formula results.
- xlsxwriter.xlsx: xlsxwriter in its constant-memory mode (inline strings),
  numbers without a type attribute, the 1904 date system, the built-in date
  format 14, booleans, formulas with their results stored.
"""

import datetime
import os
import sys

import openpyxl
import xlsxwriter

HERE = os.path.dirname(os.path.abspath(__file__))


def read_table():
    with open(os.path.join(HERE, "table.txt"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    titles = lines[0].split(";")
    rows = []
    for line in lines[1:]:
        date, value, label, flag, double = line.split(";")
        rows.append(
            (
                datetime.date.fromisoformat(date),
                float(value),
                label,
                flag == "True",
                float(double),
            )
        )
    return titles, rows


def formula(row):
    return "=B%d*2" % row


def write_openpyxl(path, titles, rows):
    wb = openpyxl.Workbook()
    notes = wb.active
    notes.title = "Notes"
    notes["A1"] = "made by openpyxl %s" % openpyxl.__version__
    data = wb.create_sheet("Data")
    data.append(titles)
    for i, (date, value, label, flag, _) in enumerate(rows, start=2):
        data.append([date, value, label, flag, formula(i)])
        data.cell(row=i, column=1).number_format = "yyyy-mm-dd"
    wb.save(path)


def write_xlsxwriter(path, titles, rows):
    wb = xlsxwriter.Workbook(path, {"constant_memory": True, "date_1904": True})
    notes = wb.add_worksheet("Notes")
    notes.write_string(0, 0, "made by xlsxwriter %s" % xlsxwriter.__version__)
    data = wb.add_worksheet("Data")
    date_format = wb.add_format({"num_format": 14})
    for col, title in enumerate(titles):
        data.write_string(0, col, title)
    for r, (date, value, label, flag, double) in enumerate(rows, start=1):
        data.write_datetime(r, 0, datetime.datetime.combine(date, datetime.time()), date_format)
        data.write_number(r, 1, value)
        data.write_string(r, 2, label)
        data.write_boolean(r, 3, flag)
        data.write_formula(r, 4, formula(r + 1), None, double)
    wb.close()


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else HERE
    titles, rows = read_table()
    write_openpyxl(os.path.join(out, "openpyxl.xlsx"), titles, rows)
    write_xlsxwriter(os.path.join(out, "xlsxwriter.xlsx"), titles, rows)


if __name__ == "__main__":
    main()
