object DuplicateName: TDuplicateName
  object Value: TEdit
  end
  object Compute: TBitBtn
  end
  object Value: TEdit
  end
end
