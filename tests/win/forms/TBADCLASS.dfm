object BadClass: TBadClass
  object Value: TEdit
  end
  object Gadget: TFrobnicator
  end
  object Compute: TBitBtn
  end
end
