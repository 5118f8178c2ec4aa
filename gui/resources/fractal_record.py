"""The 1023-byte fractal record, for the maintainer's tools that draw the icon and the help's
pictures with quintara-render."""

# Field order and capacities; capacity 0 is a single byte.
FIELDS = [("Signature", 32), ("ImageFile", 255), ("Name", 32), ("CenterR", 32),
          ("CenterI", 32), ("Magnific", 32), ("Optimiz", 16), ("Iteract", 16),
          ("Over16000", 16), ("Width", 16), ("Height", 16), ("Aspect", 16), ("Priority", 16),
          ("Julia", 0), ("Colors", 24), ("BailoutText", 32), ("PertR", 32), ("PertI", 32),
          ("ColorsBy", 16), ("Formula", 16), ("Comments", 255), ("RunState", 0), ("Time", 32),
          ("Spare1", 16), ("Spare2", 16)]
