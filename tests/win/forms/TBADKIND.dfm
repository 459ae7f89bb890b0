object BadKind: TBadKind
  object Value: TEdit
  end
  object Compute: TBitBtn
    Width = 'wide'
  end
end
