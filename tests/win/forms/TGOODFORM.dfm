object GoodForm: TGoodForm
  Left = 40
  Top = 40
  ClientWidth = 320
  ClientHeight = 200
  Caption = 'Layer test form'
  Color = clBtnFace
  PixelsPerInch = 96
  object Backdrop: TDegradeClass
    StartColor = 14680049
    EndColor = 11271915
  end
  object Frame: TGroupBox
    Left = 8
    Top = 8
    Width = 200
    Height = 120
    Caption = 'Frame'
    object Hint1: TLabel
      Left = 8
      Top = 16
      Caption = 'Not a member of the form'
    end
    object Value: TEdit
      Left = 8
      Top = 36
      Width = 120
      Height = 21
      Text = '978020137962'
      MaxLength = 13
    end
    object Compute: TBitBtn
      Left = 8
      Top = 70
      Width = 90
      Height = 30
      Caption = 'Compute'
      OnClick = ComputeClick
    end
  end
  object Quit: TBitBtn
    Left = 220
    Top = 150
    Width = 90
    Height = 30
    Caption = 'Quit'
    OnClick = QuitClick
  end
end
