object GradientForm: TGradientForm
  ClientWidth = 200
  ClientHeight = 490
  Caption = 'Gradient'
  Color = 16711935
  object Backdrop: TDegradeClass
    StartColor = 14680049
    EndColor = 11271915
  end
end
