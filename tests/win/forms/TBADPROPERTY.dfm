object BadProperty: TBadProperty
  object Value: TEdit
  end
  object Compute: TBitBtn
    Caption = 'Compute'
    Colour = clRed
  end
end
