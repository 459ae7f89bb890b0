object WrongClass: TWrongClass
  object Value: TBitBtn
  end
  object Compute: TBitBtn
  end
end
