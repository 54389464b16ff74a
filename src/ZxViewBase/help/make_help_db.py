#!/usr/bin/env python3
"""Writes the help database: the table of help pages per function, empty until pages exist."""
import os
import sqlite3
import sys

target = sys.argv[1]
temporary = target + ".tmp"
if os.path.exists(temporary):
    os.remove(temporary)
with sqlite3.connect(temporary) as db:
    db.execute(
        "create table function (id integer primary key, name text not null, url text, relurl text,"
        " domain text, type text, tool_category text)")
    db.execute("create index function_name on function (name)")
os.replace(temporary, target)
