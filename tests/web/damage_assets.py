#!/usr/bin/env python3
"""damage_assets.py: copies an assets folder and damages one file in it (missing, or cut to half its size), for
the asset packages the web tests load."""
import shutil
import sys
from pathlib import Path


def main():
    if len(sys.argv) != 5 or sys.argv[3] not in ("missing", "half"):
        sys.exit("usage: damage_assets.py SOURCE DEST missing|half FILE")
    source, dest, damage, name = Path(sys.argv[1]), Path(sys.argv[2]), sys.argv[3], sys.argv[4]
    shutil.rmtree(dest, ignore_errors=True)
    shutil.copytree(source, dest)
    target = dest / name
    if damage == "missing":
        target.unlink()
    else:
        data = target.read_bytes()
        target.write_bytes(data[: len(data) // 2])


if __name__ == "__main__":
    main()
