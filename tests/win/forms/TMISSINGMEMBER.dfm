object MissingMember: TMissingMember
  object Compute: TBitBtn
    OnClick = ComputeClick
  end
end
