#!/usr/bin/env python3
"""Draws the pictures of the help with quintara-render.

Each picture is a fractal of the tutorial, written as a fractal file (kept beside it) and drawn
by the program's own renderer, so the help shows exactly what the reader will see; a test draws
the fractal files again and compares. A maintainer's tool: the build uses the pictures it
writes, which are kept in the repository.

    gui/resources/help/make-pictures.py build/quintara-render
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from fractal_record import FIELDS  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = "200"


# The starting values; each picture changes some of them, as the tutorial does.
START = {"Signature": "Quintara 1.5", "Name": "Mand000", "CenterR": "-0.75", "CenterI": "0", "Magnific": "0.4",
         "Optimiz": "Normal", "Iteract": "100", "Over16000": "Mod 10000 + 6000",
         "Width": SIZE, "Height": SIZE, "Aspect": "1", "Priority": "High", "Julia": 0,
         "Colors": "Standard", "BailoutText": "4", "PertR": "0", "PertI": "0",
         "ColorsBy": "Iteractions", "Formula": "Z<-Z^2+C(Normal)", "Comments": "", "RunState": 4}

SEAHORSE = {"CenterR": "-0.7453", "CenterI": "0.1127", "Magnific": "60", "Iteract": "400",
            "Colors": "Deep Sea"}
PICTURES = {
    "first": {},
    "deep-sea": {"Iteract": "400", "Colors": "Deep Sea"},
    "zoomed": SEAHORSE,
    "julia": {**SEAHORSE, "CenterR": "0", "CenterI": "0", "Magnific": "0.4",
              "PertR": "-0.7453", "PertI": "0.1127", "Julia": 1},
    "cubic": {"CenterR": "0", "Magnific": "0.4", "Formula": "Z<-Z^3+C", "Colors": "Rainbow"},
}


def record(fields):
    out = bytearray()
    for name, capacity in FIELDS:
        value = fields.get(name, "" if capacity else 0)
        if capacity == 0:
            out.append(value)
        else:
            text = value.encode("latin-1")[:capacity]
            out += bytes([len(text)]) + text.ljust(capacity, b"\0")
    assert len(out) == 1023
    return bytes(out)


def main():
    renderer = sys.argv[1]
    for name, changes in PICTURES.items():
        mnd = os.path.join(HERE, "pictures", name + ".mnd")
        with open(mnd, "wb") as f:
            f.write(record({**START, **changes}))
        target = mnd[:-4] + ".png"
        subprocess.run([renderer, "--quiet", mnd, "-o", target], check=True)
        print(target)


if __name__ == "__main__":
    main()
