object OtherClass: TSomeOtherForm
  object Value: TEdit
  end
  object Compute: TBitBtn
  end
end
