#!/usr/bin/env python3
"""Writes the demo program folder data/progfiles/: the settings file, one module-type file per
type key and one made-up program file per type key.

Every value here is invented for the demo. The type files are Windows-1252 text with CR LF line
ends. A program file is text up to the byte 1A hex; its characters 33 to 40 (bytes 32 to 39) are
the program ID that a module running it reports.

Run from the repository root: python3 tools/make-demo-progfiles.py
"""
import hashlib
import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "progfiles")


def colorref(r, g, b):
    """Colour in the layout of the type files: 0x00BBGGRR, written in decimal."""
    return (b << 16) | (g << 8) | r


# key, German name, English name, (r, g, b), hardware class, Neuron chip type, blocks (addr, size)
# Addresses are written as "$" + hex digits or in decimal; the sizes add up to the record length of
# the type's editor.
TYPES = [
    ("KOP201", "Außentableau KOP20", "Landing panel KOP20", (255, 200, 120), 1, 3150, [(0xF000, 11)]),
    ("KOP211", "Außentableau KOP21 mit Anzeige", "Landing panel KOP21 with display", (255, 170, 80), 1, 3150, [(0xF000, 11)]),
    ("KOP221", "Außentableau KOP22 Attika", "Landing panel KOP22 penthouse", (240, 150, 60), 1, 3150, [(0xF000, 11)]),
    ("KOP301", "Kabinentableau KOP30", "Car panel KOP30", (120, 200, 255), 1, 3150, [(0xF000, 20)]),
    ("KOP311", "Kabinentableau KOP31", "Car panel KOP31", (90, 170, 250), 1, 3150, [(0xF000, 18)]),
    ("KOP321", "Kabinentableau KOP32 kompakt", "Car panel KOP32 compact", (60, 140, 240), 1, 3150, [(0xF000, 12), (0xF010, 8)]),
    ("KOP331", "Kabinentableau KOP33 kompakt", "Car panel KOP33 compact", (40, 110, 220), 1, 3150, [(0xF000, 18)]),
    ("KOP501", "Universaltableau KOP50", "Universal panel KOP50", (150, 120, 255), 1, 3150, [(0xF000, 16), (0xF020, 7)]),
    ("TAV101", "E/A-Erweiterung TAV10", "I/O extension TAV10", (120, 230, 120), 2, 3120, [(61440, 6)]),
    ("TAV121", "E/A-Erweiterung TAV12", "I/O extension TAV12", (100, 210, 100), 2, 3120, [(61440, 6)]),
    ("TAV131", "E/A-Erweiterung TAV13", "I/O extension TAV13", (80, 190, 80), 2, 3120, [(61440, 2)]),
    ("TAV141", "E/A-Erweiterung TAV14", "I/O extension TAV14", (60, 170, 60), 2, 3120, [(61440, 6)]),
    ("NEF001", "Notfall-Modul NEF00", "Emergency module NEF00", (255, 90, 90), 2, 3120, [(0xF000, 1)]),
    ("MOZ001", "Monitor-Zentrale MOZ00", "Monitoring centre MOZ00", (200, 200, 200), 2, 3120, [(0xF000, 1)]),
    ("KOW011", "Rufeingabe-Modul KOW01", "Call input module KOW01", (255, 230, 150), 3, 3150, [(0xF000, 28), (0xF040, 2)]),
    ("KOW021", "Zuordnungsmodul KOW02", "Assignment module KOW02", (240, 210, 120), 3, 3150, [(0xF000, 14)]),
    ("KOW031", "E/A-Modul KOW03 (16 Pins)", "I/O module KOW03 (16 pins)", (220, 190, 90), 3, 3150, [(0xF000, 32), (0xF040, 17)]),
    ("GUW021", "Gruppen-Umsetzer GUW02", "Group converter GUW02", (160, 220, 220), 3, 3150, [(0xF000, 16)]),
    ("GUW031", "Gruppen-Umsetzer GUW03", "Group converter GUW03", (130, 200, 200), 3, 3150, [(0xF000, 16)]),
    ("HEV661", "Hallenruf-Erweiterung HEV66", "Hall call extension HEV66", (230, 160, 230), 3, 3120, [(0xF000, 4)]),
    ("PYR011", "Etagenanzeige PYR01", "Floor indicator PYR01", (255, 140, 0), 4, 3150, [(0xF000, 8)]),
    ("PYR241", "Etagenanzeige PYR24", "Floor indicator PYR24", (255, 120, 40), 4, 3150, [(0xF000, 6), (0xF010, 20)]),
    ("PYR301", "Etagenanzeige PYR30", "Floor indicator PYR30", (240, 100, 60), 4, 3150, [(0xF000, 64), (0xF080, 64), (0xF100, 11)]),
    ("PYR311", "Etagenanzeige PYR31", "Floor indicator PYR31", (220, 90, 70), 4, 3150, [(0xF000, 128), (0xF100, 13)]),
    ("PYR451", "Etagenanzeige PYR45", "Floor indicator PYR45", (200, 80, 80), 4, 3150, [(0xF000, 30)]),
    ("SOF011", "Sonderfunktions-Modul SOF01", "Special function module SOF01", (180, 180, 255), 5, 3120, [(0xF000, 30)]),
    ("DUV021", "Duplex-Verteiler DUV02", "Duplex distributor DUV02", (170, 240, 170), 5, 3150, [(0xF000, 5), (0xF010, 18)]),
]

VERSION = "01"

SETTINGS = [
    "[DEFAULT]",
    "LANGUAGE=AUTO",
    "LOGFILE_CSV=",
    "QOR=0",
    "QPX=0",
    "LPTPORT=0",
    "ALLOW_ALL_MODULES=0",
    "SHOW_ONLY_1_MODULE=0",
    "WRITE_AFTER_DRAGDROP=1",
    "PROG_DIR=",
    "COMPORT=0",
    "CHECKCOMPORT=0",
    "",
    "[STARTUP]",
    "LOAD_AUTO_VTREE=1",
    "LOAD_AUTO_ATREE=0",
    "PROG_EXPAND=1",
    "",
    "[SATRTUP]",
    "LOAD_PROG=1",
    "",
    "[FINISH]",
    "SAVE_AUTO_VTREE=1",
    "SAVE_AUTO_ATREE=0",
    "",
    "[PYR30]",
    'DEFFLTXT="U2U1EG' + "".join("%2d" % i for i in range(1, 62)) + '"',
]


def address_text(key, addr, index):
    # Mix the two notations and a leading blank so the demo shows what the lists allow: the TAV
    # types write decimal, the others hexadecimal, second blocks decimal after a blank.
    if key.startswith("TAV"):
        return "%d" % addr
    if index == 1:
        return " %d" % addr
    return "$%04X" % addr


def type_file(key, name_de, name_en, rgb, hwclass, neuron, blocks):
    lines = [
        "[%s]" % key,
        "NAME_DE=%s" % name_de,
        "NAME_EN=%s" % name_en,
        "COLOR=%d" % colorref(*rgb),
        "HWCLASS=%d" % hwclass,
        "NEURONTYP=%d" % neuron,
        "DATAADDR=%s" % ",".join(address_text(key, a, i) for i, (a, _) in enumerate(blocks)),
        "DATASIZE=%s" % ",".join(str(s) for _, s in blocks),
    ]
    return ("\r\n".join(lines) + "\r\n").encode("cp1252")


def program_file(key):
    program_id = key + VERSION
    header = "TLV-DEMO-LFS 1.0 Programmdatei: "
    assert len(header) == 32 and len(program_id) == 8
    lines = [header + program_id]
    lines.append("; Demo-Programm fuer den Modultyp %s (kein lauffaehiger Code)" % key)
    seed = hashlib.sha256(key.encode("ascii")).digest()
    address = 0x4000
    for row in range(8):
        chunk = bytes((seed[(row * 16 + i) % len(seed)] + row) & 0xFF for i in range(16))
        record = bytes([len(chunk), address >> 8, address & 0xFF, 0]) + chunk
        checksum = (-sum(record)) & 0xFF
        lines.append(":" + record.hex().upper() + "%02X" % checksum)
        address += 16
    lines.append(":00000001FF")
    return ("\r\n".join(lines) + "\r\n").encode("ascii") + b"\x1a"


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "TelvarCenter.ini"), "wb") as f:
        f.write(("\r\n".join(SETTINGS) + "\r\n").encode("cp1252"))
    sizes = {
        "KOP20": 11, "KOP21": 11, "KOP22": 11, "KOP30": 20, "KOP31": 18, "KOP32": 20, "KOP33": 18,
        "KOP50": 23, "TAV10": 6, "TAV12": 6, "TAV13": 2, "TAV14": 6, "NEF00": 1, "MOZ00": 1,
        "KOW01": 30, "KOW02": 14, "KOW03": 49, "GUW02": 16, "GUW03": 16, "HEV66": 4, "PYR01": 8,
        "PYR24": 26, "PYR30": 139, "PYR31": 141, "PYR45": 30, "SOF01": 30, "DUV02": 23,
    }
    for t in TYPES:
        key, blocks = t[0], t[6]
        if sum(s for _, s in blocks) != sizes[key[:5]]:
            sys.exit("record length of %s does not match" % key)
        for a, s in blocks:
            if a + s > 0x10000:
                sys.exit("block of %s passes FFFF hex" % key)
        with open(os.path.join(OUT, key + ".ini"), "wb") as f:
            f.write(type_file(*t))
        with open(os.path.join(OUT, key + ".lfs"), "wb") as f:
            f.write(program_file(key))
    if len(TYPES) != len(sizes):
        sys.exit("a type code has no type")


if __name__ == "__main__":
    main()
