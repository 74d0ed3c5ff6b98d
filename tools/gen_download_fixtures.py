#!/usr/bin/env python3
"""Writes the test server's resource-download and patch fixtures under testdata/server/files/.

res/        a file server: TopVerion.txt, DownLst.txt and the files of version 3 (a map bundle of
            1,200 bytes, a unit bundle, a downloaded text file).
res_empty/  a file server whose list holds no entries.
res_huge/   a list naming a file of 300 MiB (refused before anything is fetched).
patch/      a patch server: ZipData.json listing the archives A.zip and B.zip with their lengths.
patch_bad/<case>/  one refused archive each, with its own ZipData.json: an entry "../x", an
            absolute entry, a symbolic link, an entry declaring 1 GiB, 10,001 entries.

The bytes are fixed (no time stamps, no randomness), so running it again changes nothing.
Usage: gen_download_fixtures.py [TESTDATA_DIR]
"""
import json
import pathlib
import struct
import sys
import zipfile

STAMP = (2026, 12, 1, 0, 0, 0)


def pattern(size, seed):
    return bytes((i * 31 + seed) % 251 for i in range(size))


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data if isinstance(data, bytes) else data.encode())


def entry(name, attr=None):
    info = zipfile.ZipInfo(name, STAMP)
    info.compress_type = zipfile.ZIP_DEFLATED
    info.external_attr = (0o100644 << 16) if attr is None else attr
    if name.endswith("/"):
        info.external_attr = (0o40755 << 16) | 0x10
        info.compress_type = zipfile.ZIP_STORED
    return info


def archive(path, members):
    path.parent.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(path, "w") as z:
        for name, data, attr in members:
            z.writestr(entry(name, attr), data)
    return path.stat().st_size


def declare_size(path, name, size):
    """Rewrites the uncompressed size of one stored entry in both headers."""
    raw = bytearray(path.read_bytes())
    encoded = name.encode()
    for signature, offset in ((b"PK\x03\x04", 22), (b"PK\x01\x02", 24)):
        at = raw.find(signature)
        while at >= 0:
            name_at = at + (30 if signature == b"PK\x03\x04" else 46)
            if raw[name_at:name_at + len(encoded)] == encoded:
                struct.pack_into("<I", raw, at + offset, size)
            at = raw.find(signature, at + 4)
    path.write_bytes(bytes(raw))
    return len(raw)


def zip_list(folder, names):
    listing = {"FileCreateDate": "2026_12_1_0_0_0",
               "ZipList": [{"Name": n, "lenth": (folder / n).stat().st_size} for n in names]}
    write(folder / "ZipData.json", json.dumps(listing, indent=1) + "\n")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent / "testdata")
    files = root / "server" / "files"

    res = files / "res"
    texts = json.dumps([{"IDX": 60001, "Text": "Downloaded text"}]) + "\n"
    blobs = {"Mapm1.bundle": pattern(1200, 1), "Unitu1.bundle": pattern(4000, 2), "AddTextt1.json": texts.encode()}
    for name, data in blobs.items():
        write(res / "Ver_3" / name, data)
    write(res / "TopVerion.txt", "3\n")
    down = {"Data": {
        "Map": [[3, "m1", "bundle", 0, len(blobs["Mapm1.bundle"])]],
        "Unit": [[3, "u1", "bundle", 1, len(blobs["Unitu1.bundle"])]],
        "AddText": [[3, "t1", "json", 8, len(blobs["AddTextt1.json"])]],
    }}
    write(res / "DownLst.txt", json.dumps(down) + "\n")

    write(files / "res_empty" / "TopVerion.txt", "3\n")
    write(files / "res_empty" / "DownLst.txt", json.dumps({"Data": {}}) + "\n")
    write(files / "res_huge" / "TopVerion.txt", "3\n")
    write(files / "res_huge" / "DownLst.txt",
          json.dumps({"Data": {"Map": [[3, "big", "bundle", 0, 300 * 1024 * 1024]]}}) + "\n")

    patch = files / "patch"
    archive(patch / "A.zip", [("a/", b"", None), ("a/one.txt", b"patched one\n", None), ("two.txt", b"patched two\n", None)])
    archive(patch / "B.zip", [("b/three.txt", pattern(3000, 3), None)])
    zip_list(patch, ["A.zip", "B.zip"])

    bad = files / "patch_bad"
    archive(bad / "dotdot" / "DotDot.zip", [("fine.txt", b"fine\n", None), ("../x", b"escaped\n", None)])
    archive(bad / "absolute" / "Absolute.zip", [("fine.txt", b"fine\n", None), ("/tmp/abs_x", b"escaped\n", None)])
    archive(bad / "symlink" / "Link.zip", [("fine.txt", b"fine\n", None), ("link", b"../../outside", 0o120777 << 16)])
    huge = bad / "huge" / "Huge.zip"
    huge.parent.mkdir(parents=True, exist_ok=True)
    with zipfile.ZipFile(huge, "w") as z:
        info = zipfile.ZipInfo("big.bin", STAMP)
        info.compress_type = zipfile.ZIP_STORED
        z.writestr(info, b"small\n")
    declare_size(huge, "big.bin", 1 << 30)
    archive(bad / "many" / "Many.zip", [(str(i), b"", None) for i in range(10001)])
    for case, name in (("dotdot", "DotDot.zip"), ("absolute", "Absolute.zip"), ("symlink", "Link.zip"),
                       ("huge", "Huge.zip"), ("many", "Many.zip")):
        zip_list(bad / case, [name])


if __name__ == "__main__":
    main()
