object BadIcon: TBadIcon
  Icon = NOSUCHICON
  object Value: TEdit
  end
  object Compute: TBitBtn
  end
end
