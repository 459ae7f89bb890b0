object BadRoot: TBadRoot
  Caption = 'Form'
  Position = 3
  object Value: TEdit
  end
  object Compute: TBitBtn
  end
end
