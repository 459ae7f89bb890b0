object BadGlyph: TBadGlyph
  object Value: TEdit
  end
  object Compute: TBitBtn
    Glyph = NOSUCHBITMAP
  end
end
