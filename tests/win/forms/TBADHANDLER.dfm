object BadHandler: TBadHandler
  object Value: TEdit
  end
  object Compute: TBitBtn
    OnClick = ComputeClik
  end
end
