#!/usr/bin/env python3
"""Writes the demo bus data/bus/: one virtual module of every type in data/progfiles/.

Each module gets a Neuron ID of its own, the program ID of its type's program file (characters
33 to 40) and configuration bytes of our own at the type's block addresses: the plausible record
that RECORDS gives for the type (its editor's default with a few values set), else a made-up
pattern. Run it again after the module-type files or RECORDS change; it rewrites data/bus/ whole.
"""
import configparser
import pathlib
import re

root = pathlib.Path(__file__).resolve().parent.parent
progfiles = root / "data" / "progfiles"
out = root / "data" / "bus"


def integers(text):
    """The integers of a DATAADDR or DATASIZE list: decimal, or hexadecimal after "$"."""
    values = []
    for item in text.split(","):
        item = item.strip()
        m = re.fullmatch(r"\$([0-9A-Fa-f]+)|(-?\d+)", item)
        if not m:
            break
        values.append(int(m.group(1), 16) if m.group(1) else int(m.group(2)))
    return values


# The module data of a type, as hex in module order (the blocks one after the other); bytes past
# the given ones follow the made-up pattern. One line per type key, in key order.
RECORDS = {
    "DUV021": "0301010D010000" "000300" "0C0020" "FF0000" "FF0000" "328502" "01",
    # KOP20: floor 2, mode 20E, busy display "Ausser Betrieb"; pin 12 "Brandfall Selektiv" right
    # side, pin 13 soft switch 5; pin 7 "Sonderfahrtanzeige", pin 19 "Soft-Output 0".
    "KOP201": "021000000041350A100305",
    # KOP21: floor 1, "Behindert", "Selektiv", arrows from the display; pin 12 soft switch 7, pin 13
    # "Aussen-Prio Selektiv" for A and B; pin 7 "Gong", pin 14 "Aussen-Prio Anzeige".
    "KOP211": "0100000000871A09120703",
    # KOP22: floor 3, mode 20E2, arrows from the display, code "Gray"; pin 7 "Attika-Ruf 2"; calls
    # to floor 5 door B and floor 8 door C.
    "KOP221": "0320000000150000204588",
    "KOP301": "03000101008352490080034100000000000F0000",
    "KOP321": "010100000205005A000004E00000000000C50000",
    # KOP50: KOB-3, floor 4, door B, mode "Gruppensignal", bus 2, letter C; blinking arrows, PYR outputs,
    # pin 19 "Progr. Ausgang 4" ("Kabine besetzt"); "Selektiv", arrows from the display; pin 12 "Brandfall"
    # with Phase 1, pin 13 "Aussen-Prio Selektiv" for A and B, pin 18 soft switch 7 with debounce; pin 7
    # the gong, pin 14 "Attika-Ruf 1" to floor 6 door B, pin 0 "Etagenstand" floor 5, pin 21 "Progr.
    # Ausgang 5" ("Außer Betrieb").
    "KOP501": "04310202C927520" "91A800364050046000000000C082A07",
    "KOW031": "0000000300000000000100000000000100020500078108410A020B000D030F0010441105120013071C031D001E011F0001",
    # Floor 2, "Behinderten-GUW", letters B and A, in the car; car calls for floors 0 to 4, fire
    # recall (inverted, phase 1), door open B, car priority, output "akust. Rufquittierung", door close.
    "PYR241": "021000010100" "0800080108020803080405880A010C00111F0B00",
    "HEV661": "02010201",  # floor 2, door B, letter C, selective
    "PYR011": "0100030D00010000",  # letter B, door A, floor 3, landing display, own arrows showing the direction
    # Floor texts "U1", "EG", then "1 " to "62"; mode "1 aus N"; I0 fire service, I1 service, I2 gong, the rest
    # floor inputs; departure arrows.
    "PYR311": ("U1EG" + "".join(f"{n - 1:<2}" for n in range(2, 64))).encode().hex().upper() + "020305" "0D" + "01" * 8 + "01",
    "TAV121": "020000100000",  # ASV
    "TAV141": "010008100164",  # normal
    "KOW021": "00010203040506" "40414243444546",  # X1 to X7 floors 0 to 6 door A, X8 to X14 door B
    "GUW021": "00010203040506074041424344454687",  # the standard assignment, X2.9 floor 7 door C
    "GUW031": "01020304050607084142434445464748",  # floors 1 to 8, door A on S1, door B on S2
    # Variant 1, penthouse shown in cabin, collect and target floor, CANopen indicators, secondary
    # call enable, selective fire case, non-selective lift-off, no extra clearing, acknowledges.
    "SOF011": "0102000201FF00FF" + "FF" * 22,
    # Variant 2, penthouse shown in cabin and target floor, the other options on their last items
    # but selective fire case and lift-off.
    "PYR451": "FF01FFFF0101FF" + "FF" * 23,
}


def module_data(key, index, sizes):
    """The configuration bytes of the demo module of a type, block by block."""
    given = bytes.fromhex(RECORDS.get(key, ""))
    blocks, offset = [], 0
    for block, size in enumerate(sizes):
        data = [given[offset + i] if offset + i < len(given)
                else 0x01 if i == 0 else ((i * 3 + index + block) % 5)
                for i in range(size)]
        blocks.append(data)
        offset += size
    return blocks


out.mkdir(exist_ok=True)
for old in out.glob("*.mod"):
    old.unlink()

inis = sorted(p for p in progfiles.glob("*.ini") if len(p.stem) == 6)
for index, ini in enumerate(inis, start=1):
    key = ini.stem
    lfs = progfiles / (key + ".lfs")
    if not lfs.exists():
        continue
    program_id = lfs.read_bytes()[32:40].decode("latin-1")
    cp = configparser.ConfigParser(interpolation=None, strict=False)
    cp.read_string(ini.read_bytes().decode("cp1252"))
    section = next((s for s in cp.sections() if s.upper() == key.upper()), None)
    if section is None:
        continue
    addrs = integers(cp[section].get("DATAADDR", ""))
    sizes = integers(cp[section].get("DATASIZE", ""))
    lines = [
        f"# Demo module {key}: made-up configuration bytes",
        f"neuron-id 05A1{index:04X}{0x10 + index:02X}{(index * 37) & 0xFF:02X}",
        f"program-id {program_id}",
    ]
    sizes = sizes[:next((i for i, size in enumerate(sizes) if size <= 0), len(sizes))]
    for addr, data in zip(addrs, module_data(key, index, sizes)):
        size = len(data)
        for row in range(0, size, 16):
            chunk = " ".join(f"{b:02X}" for b in data[row:row + 16])
            lines.append(f"{addr + row:04X}: {chunk}")
    (out / (key + ".mod")).write_text("\n".join(lines) + "\n")
    print(f"{key}.mod  {program_id}  " + ", ".join(f"{a:04X}+{s}" for a, s in zip(addrs, sizes)))
