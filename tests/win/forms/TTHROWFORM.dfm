object ThrowForm: TThrowForm
  ClientWidth = 200
  ClientHeight = 80
  Caption = 'Throwing form'
  object Painter: TThrowingPaint
    Left = 120
    Top = 10
    Width = 60
    Height = 60
  end
  object Fail: TBitBtn
    Left = 10
    Top = 10
    Width = 100
    Height = 30
    Caption = 'Fail'
    OnClick = FailClick
  end
end
