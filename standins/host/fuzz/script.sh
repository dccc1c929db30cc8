cat >areas <<'END'
' a comment
r.left=2
QvArzCreateBox(r)
p(5) = -5
QvArzCreateIrregular(p, 3)
END
cat >calls <<'END'
QvWsLoad("a.bmp", "")
QvOpNumberArithmetics(1.e9, OPA_ADD, 0)
QvLutStretch(.25, 1, +2, 3.5e-3, 0)
END
