object BadNested: TBadNested
  object Frame: TGroupBox
    Caption = 'Frame'
    object Value: TEdit
      MaxLength = True
    end
  end
  object Compute: TBitBtn
  end
end
