function attr_unknown(x)
  arguments (Shape)
    x
  end
end
